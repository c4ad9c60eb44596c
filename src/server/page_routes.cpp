/*
 * Serves the page's files, or a notice in their place, and finds the folder they are in. A folder
 * counts only if it holds index.html, and an empty path stands for no page: findWebDir returns it
 * when it finds none, and addPageRoutes then answers / with the notice.
 */
#include "server/page_routes.h"

#include <httplib.h>

namespace calc::server {

namespace fs = std::filesystem;

namespace {

constexpr const char* kNotBuilt =
    "<!doctype html><html lang=\"en\"><meta charset=\"utf-8\"><title>Calculia</title>"
    "<h1>Calculia school server</h1>"
    "<p>The page is not built yet. Build it with <code>make web</code>, or start the server "
    "with <code>--web-dir</code> naming the folder that holds it.</p>"
    "<p>The school server's API answers under <code>/api/</code>.</p></html>\n";

constexpr const char* kTeacherPage =
    "<!doctype html><html lang=\"en\"><meta charset=\"utf-8\"><title>Calculia for teachers"
    "</title><h1>Calculia for teachers</h1>"
    "<p>The teacher's page is not here yet. Classes and pupils are made with "
    "<code>calculia classroom</code> (see <code>calculia classroom --help</code>).</p></html>\n";

bool holdsPage(const fs::path& dir) {
  std::error_code ec;
  return !dir.empty() && fs::is_regular_file(dir / "index.html", ec);
}

}  // namespace

fs::path findWebDir(const fs::path& given, const fs::path& executable) {
  // A folder that was given but lacks index.html yields an empty path; the usual places are not
  // tried instead.
  if (!given.empty()) return holdsPage(given) ? given : fs::path();
  std::error_code ec;
  const fs::path exe = fs::weakly_canonical(executable, ec);
  const fs::path folder = exe.parent_path();
  // For /usr/local/bin/calculia these are /usr/local/bin/web, /usr/local/build-web and
  // /usr/local/share/calculia/web, and the first that holds the page wins.
  for (const fs::path& candidate : {folder / "web", folder.parent_path() / "build-web",
                                    folder.parent_path() / "share" / "calculia" / "web"}) {
    if (holdsPage(candidate)) return candidate;
  }
  return {};
}

void addPageRoutes(httplib::Server& server, const fs::path& web_dir) {
  // Browsers compile WebAssembly while it is still loading only when it comes with this type.
  server.set_file_extension_and_mimetype_mapping("wasm", "application/wasm");
  server.set_file_extension_and_mimetype_mapping("webmanifest", "application/manifest+json");
  server.Get("/teacher/?", [](const httplib::Request&, httplib::Response& response) {
    response.set_content(kTeacherPage, "text/html; charset=utf-8");
  });
  if (!web_dir.empty()) {
    server.set_mount_point("/", web_dir.string());
    return;
  }
  server.Get("/", [](const httplib::Request&, httplib::Response& response) {
    response.set_content(kNotBuilt, "text/html; charset=utf-8");
  });
}

}  // namespace calc::server
