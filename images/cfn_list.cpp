#include "images/cfn_list.h"

#include "app/app_context.h"

namespace vantrel {

void CreateCfnList(AppContext&) {}
void LoadCfnList(AppContext&) {}
void WriteCfnList(AppContext&) {}
int32_t GetCfnIndex(const AppContext&) { return -1; }
void AddToCfnList(AppContext&, const std::string&) {}

}  // namespace vantrel
