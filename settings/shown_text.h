// The texts the user reads, in the user's language.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "model/app_context.h"
#include "platform/catalog.h"

namespace vantrel {

// Every text the program shows goes through here: Tr(ctx, T_("Reset")). A text built from
// parts is one pattern with numbered places, so that a translation may order them as its
// language needs: Fill(Tr(ctx, T_("Custom ({1})")), {time}).
inline std::string Tr(const AppContext& ctx, const ShownText& text) {
  return ctx.platform.catalog.Text(text);
}

// pattern with "{1}", "{2}", ... replaced by the values in order; a place without a value and
// the values themselves are left as they are.
std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> values);

}  // namespace vantrel
