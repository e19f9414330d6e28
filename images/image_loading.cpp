#include "images/image_loading.h"

#include "images/cfn_list.h"
#include "images/image_region.h"
#include "model/app_context.h"
#include "settings/path_names.h"
#include "settings/shown_text.h"
#include "settings/text.h"

namespace vantrel {

namespace {

// Beyond this a picture is refused before it is decoded: a small file can declare a huge
// picture, and decoding it would take the memory of the whole machine.
constexpr int64_t kMaxPicturePixels = 100'000'000;

// The stored name is in lower case, and so may be the folders above it: the file is written
// where the name leads when its case is ignored, as every later lookup of it does.
std::string WritablePath(const AppContext& ctx, const std::string& stored) {
  const Files& files = ctx.platform.files;
  if (files.FileExists(stored, true)) return files.Resolve(stored);
  const size_t nameStart = NameStart(files, stored);
  if (nameStart == 0) return stored;
  return files.Resolve(stored.substr(0, nameStart - 1)) + stored.substr(nameStart - 1);
}

ShownText ReasonText(ImageFailure failure) {
  switch (failure) {
    case ImageFailure::CannotOpen:
      return T_("The file cannot be opened.");
    case ImageFailure::NotAPicture:
      return T_("It is not a BMP, JPEG, GIF or PNG picture.");
    case ImageFailure::TooLarge:
      return T_("The picture is too large: it has more than 100 million pixels.");
    case ImageFailure::TooMuchMemory:
      return T_("The picture is too large for its file: decoding it would take too much memory.");
    case ImageFailure::Undecodable:
    case ImageFailure::None:
    case ImageFailure::CannotWrite:
      break;
  }
  return T_("The picture is damaged or cannot be decoded.");
}

// An empty picture in the list would only hide the one that did not convert, so the user is
// told instead, and nothing is stored or listed.
void ShowRefusal(AppContext& ctx, const std::string& path, ImageFailure failure) {
  ctx.platform.dialogs.ShowMessage({Tr(ctx, T_("The picture cannot be added:")) + "\r\n" + path +
                                        "\r\n\r\n" + Tr(ctx, ReasonText(failure)),
                                    Tr(ctx, T_("Select/Add Image")), MessageIcon::Exclamation});
}

}  // namespace

bool LoadImageFile(AppContext& ctx, const std::string& path) {
  for (const ImageEntry& entry : ctx.images.Images()) {
    if (entry.FileName == path) {
      ctx.settings.CFN = entry.FileName;
      ctx.settings.CFNIndex = GetCfnIndex(ctx);
      return true;
    }
  }
  // The bitmap must lie under the name the entry will carry, which differs from the picture's
  // own name when that holds characters the list file cannot.
  const std::string stored = StoredImagePath(ctx, path);
  if (path.ends_with(".bmp") && ctx.platform.files.FileExists(stored, false)) {
    AddToCfnList(ctx, path);
    return false;
  }

  // The callers hand the path over in lower case; the file itself may be spelt otherwise.
  const std::string source = ctx.platform.files.Resolve(path);
  ImageCodec& codec = ctx.platform.images;
  const ImageProbe probe = codec.Probe(source);
  ImageFailure failure = probe.failure;
  if (failure == ImageFailure::None &&
      static_cast<int64_t>(probe.size.width) * probe.size.height > kMaxPicturePixels) {
    failure = ImageFailure::TooLarge;
  }
  if (failure == ImageFailure::None) {
    const Rect region = CentredRegion(probe.size.width, probe.size.height);
    failure = codec.Convert(source, region, WritablePath(ctx, stored), kMaxPicturePixels);
  }
  // A file that cannot be written is not reported: the entry goes in regardless and is
  // dropped at the next start, when its file is found missing.
  if (failure != ImageFailure::None && failure != ImageFailure::CannotWrite) {
    ShowRefusal(ctx, path, failure);
    return false;
  }
  AddToCfnList(ctx, path);
  return false;
}

}  // namespace vantrel
