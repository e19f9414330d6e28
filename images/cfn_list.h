// The image list file: built from main_images on the first run, read at start-up, written at
// shutdown.
#pragma once

#include <cstdint>
#include <string>

namespace vantrel {

struct AppContext;

void CreateCfnList(AppContext& ctx);
void LoadCfnList(AppContext& ctx);
void WriteCfnList(AppContext& ctx);
int32_t GetCfnIndex(const AppContext& ctx);
void AddToCfnList(AppContext& ctx, const std::string& path);
// Where the picture of path is stored and listed: main_images/ + its name without the
// extension, made safe for the list file, + ".bmp", in lower case below the program folder.
std::string StoredImagePath(const AppContext& ctx, const std::string& path);

}  // namespace vantrel
