// The paths that the settings and the image list store, brought to the program folder as it is
// now. Both files hold absolute paths, so a folder that was moved, renamed or given another drive
// letter would otherwise lose its sounds, its list and its pictures; every stored path passes
// here once at start-up. A path the user chose elsewhere is kept. Nothing here changes a file
// or reports anything.
#pragma once

#include <string>

namespace vantrel {

class Files;
struct AppContext;

// The path with its start spelt as the program folder is, when that start leads to the program
// folder in another spelling (an older list in lower case, a drive letter typed small): names
// below the folder can then be compared as text. Any other path comes back unchanged.
std::string InFolderSpelling(const Files& files, const std::string& folder,
                             const std::string& path);

// Where a stored path leads now, in the folder's own spelling (InFolderSpelling):
// - a path whose file exists is kept (a copied folder whose original still stands);
// - a missing one that lies in a support or main_images folder is re-based onto the file at the
//   same place in the program folder, where that file exists;
// - any other is kept as it is: its file is gone, or it was never the program's.
std::string RebasedPath(const Files& files, const std::string& folder, const std::string& stored);

// RebasedPath for the list file, the two sounds and the current picture of the settings.
void RebaseStoredPaths(AppContext& ctx);

// The name under which a path is held in the image list: the program folder in its own
// spelling, the rest in lower case (StoredName).
std::string StoredPathName(const AppContext& ctx, const std::string& path);

}  // namespace vantrel
