/*
 * Ties the addresses under /api/ to the functions that answer them. The server description, the
 * pupil list of a class and sign-in are open to a request without a token; the other routes go
 * through forPupil, which runs signedIn first and passes the pupil on. The handlers keep a
 * reference to the context, so it has to outlive the server's use of them.
 */
#include "server/api_routes.h"

#include <httplib.h>

#include "server/api/leases.h"
#include "server/api/pupil_files.h"
#include "server/api/sign_in.h"
#include "server/reply.h"

namespace calc::server {

namespace {

// The version the page asks for to know it is served by a school server.
constexpr const char* kApiVersion = "1.0.0";

using PupilHandler = std::function<Answer(const httplib::Request&, const SignedIn&)>;

// Wraps a handler so that it runs only for a signed-in pupil: signedIn yields either the pupil or
// a refusal, and a refusal is returned without calling the handler. Both steps run inside
// answerWith, as the open routes do. The handler is moved into the closure because it is called
// after this function has returned.
httplib::Server::Handler forPupil(const Context& context, PupilHandler handler) {
  return [&context, handler = std::move(handler)](const httplib::Request& request,
                                                  httplib::Response& response) {
    answerWith(response, [&] {
      std::variant<SignedIn, Answer> who =
          signedIn(context, request.get_header_value("Authorization"));
      if (Answer* refused = std::get_if<Answer>(&who)) return *refused;
      return handler(request, std::get<SignedIn>(who));
    });
  };
}

// The disk and the name of /api/files/DISK/NAME; empty when the path is anything else.
std::pair<std::string, std::string> diskAndName(const std::string& rest) {
  const std::size_t slash = rest.find('/');
  // Exactly one slash is wanted: "A/x" gives A and x, while "A" and "A/x/y" give two empty
  // strings. A part can still be empty, as in "A/".
  if (slash == std::string::npos || rest.find('/', slash + 1) != std::string::npos) return {};
  return {rest.substr(0, slash), rest.substr(slash + 1)};
}

}  // namespace

void addApiRoutes(httplib::Server& server, const Context& context) {
  server.Get("/api/server", [](const httplib::Request&, httplib::Response& response) {
    answerWith(response, [] {
      return jsonAnswer({{"server", "calculia"}, {"version", kApiVersion}});
    });
  });
  server.Get(R"(/api/classes/(.*)/pupils)",
             [&context](const httplib::Request& request, httplib::Response& response) {
               answerWith(response, [&] { return classPupils(context, request.matches[1].str()); });
             });
  server.Post("/api/sign-in",
              [&context](const httplib::Request& request, httplib::Response& response) {
                answerWith(response, [&] { return signIn(context, request.body); });
              });
  server.Post("/api/sign-out",
              forPupil(context, [&context](const httplib::Request& request, const SignedIn& who) {
                return signOut(context, who, request.body);
              }));
  server.Post("/api/lease",
              forPupil(context, [&context](const httplib::Request& request, const SignedIn& who) {
                return takeLease(context, who, request.body);
              }));
  server.Delete("/api/lease",
                forPupil(context, [&context](const httplib::Request& request, const SignedIn& who) {
                  return dropLease(context, who, request.body);
                }));
  server.Get("/api/files",
             forPupil(context, [&context](const httplib::Request&, const SignedIn& who) {
               return listFiles(context, who);
             }));
  // The pattern needs the slash after files, so /api/files alone goes to the listing above.
  server.Get(R"(/api/files/(.*))",
             forPupil(context, [&context](const httplib::Request& request, const SignedIn& who) {
               const auto [disk, name] = diskAndName(request.matches[1].str());
               return getFile(context, who, disk, name);
             }));
  server.Put(R"(/api/files/(.*))",
             forPupil(context, [&context](const httplib::Request& request, const SignedIn& who) {
               const auto [disk, name] = diskAndName(request.matches[1].str());
               // A header the request lacks reads as an empty string, so putFile is called either
               // way.
               const std::string device = request.get_header_value("X-Calculia-Device");
               const std::string base = request.get_header_value("X-Calculia-Base-Version");
               return putFile(context, who, {disk, name, device, base, request.body});
             }));
}

}  // namespace calc::server
