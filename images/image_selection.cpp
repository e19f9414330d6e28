/*
 * Changes the current image, which the settings hold twice, as an index and as a file name.
 * Stepping, the random choice and removal work out an index and leave it to MakeCurrent to set
 * both. The file dialog and drops start from a path instead and end in LoadImageFile, whose false
 * result can also mean that a picture was newly added.
 */
#include "images/image_selection.h"

#include <algorithm>
#include <cmath>

#include "images/image_loading.h"
#include "model/app_context.h"
#include "settings/program_paths.h"
#include "settings/shown_text.h"
#include "settings/storable_name.h"
#include "settings/stored_paths.h"
#include "settings/text.h"

namespace vantrel {

namespace {

constexpr ShownText kAddImageTitle = T_("Select/Add Image");

// Does not check the index: callers pass one from 0 to the last. The constant true lets them
// return the call directly.
bool MakeCurrent(AppContext& ctx, int32_t index) {
  ctx.settings.CFNIndex = index;
  ctx.settings.CFN = ctx.images.Get(index).FileName;
  return true;
}

// Matches lower-case endings only, so OnDropFiles passes the stored form of the name.
bool IsPictureName(const std::string& lower) {
  return lower.ends_with(".bmp") || lower.ends_with(".jpg") || lower.ends_with(".gif") ||
         lower.ends_with(".png");
}

}  // namespace

bool ShowNextImage(AppContext& ctx, int32_t step) {
  const std::optional<int32_t> next = NextImageIndex(ctx, step);
  return next && MakeCurrent(ctx, *next);
}

std::optional<int32_t> NextImageIndex(const AppContext& ctx, int32_t step) {
  const int32_t last = ctx.images.LastIndex();
  if (last < 0) return std::nullopt;  // no image to step to
  const int32_t index = ctx.settings.CFNIndex;
  if (step == 1) {
    // An index below -1 (kept from an older list) would otherwise step onto entry -1.
    return index >= last || index < -1 ? 0 : index + 1;
  }
  // Compared before subtracting: the lowest index a settings file can hold has no predecessor.
  return index <= 0 || index > last ? last : index - 1;
}

bool SelectRandomImage(AppContext& ctx) {
  const int32_t count = ctx.images.Count();
  if (count == 0) return false;
  auto index = static_cast<int32_t>(std::floor(ctx.platform.random.Next() * count));
  // With five images a draw of 0.99 gives 4; the clamp would also bring a draw of 1.0 back from 5
  // to 4.
  return MakeCurrent(ctx, std::clamp(index, 0, count - 1));
}

bool RemoveImage(AppContext& ctx) {
  const int32_t index = ctx.settings.CFNIndex;
  // Entry -1 is the built-in one and stays; an index outside the list names nothing.
  if (index < 0 || index > ctx.images.LastIndex()) return false;
  if (ctx.images.LastIndex() == 0) {
    ctx.platform.dialogs.ShowMessage({Tr(ctx, T_("Last image (cannot be removed)!")),
                                      Tr(ctx, T_("Remove Image")), MessageIcon::Exclamation});
    return false;
  }
  ctx.images.Remove(index);
  // The last index is read again after the removal: taking out 4 of 0 to 4 makes 3 current. The
  // refusal above keeps this from reaching -1.
  return MakeCurrent(ctx, index > ctx.images.LastIndex() ? index - 1 : index);
}

bool SelectMainImage(AppContext& ctx) {
  const std::string chosen = ctx.platform.dialogs.OpenFile({{100, 100},
                                                            Tr(ctx, T_("Open File")),
                                                            Tr(ctx, T_("Images")),
                                                            "*.bmp;*.jpg;*.gif;*.png",
                                                            ctx.settings.CFN});
  // A cancelled dialog gives an empty name and stops here, before the name check and the load.
  return !chosen.empty() && AcceptChosenName(ctx, chosen, Tr(ctx, kAddImageTitle)) &&
         LoadImageFile(ctx, StoredPathName(ctx, chosen));
}

bool OnDropFiles(AppContext& ctx, uintptr_t drop) {
  const std::vector<std::string> files = ctx.platform.window.DroppedFiles(drop);
  const std::string dropped = files.empty() ? std::string() : files.front().substr(0, 257);
  // The names are already copied, and finishing before the checks covers refused drops too.
  ctx.platform.window.FinishDrop(drop);
  const std::string path = StoredPathName(ctx, dropped);
  return IsPictureName(path) && AcceptChosenName(ctx, dropped, Tr(ctx, kAddImageTitle)) &&
         LoadImageFile(ctx, path);
}

}  // namespace vantrel
