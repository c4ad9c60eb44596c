#pragma once

#include <filesystem>

namespace httplib {
class Server;
}

namespace calc::server {

// The page's files (the `make web` build) at /, or, when it is not built, a page that says
// so; the teacher's page at /teacher/.
void addPageRoutes(httplib::Server& server, const std::filesystem::path& web_dir);

// Where the page's files are: `given` when not empty, else beside the executable (web/ in
// its folder, the build's own build-web/ one folder up, or share/calculia/web of an
// install); empty when none holds index.html.
std::filesystem::path findWebDir(const std::filesystem::path& given,
                                 const std::filesystem::path& executable);

}  // namespace calc::server
