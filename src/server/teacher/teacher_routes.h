#pragma once

#include "server/api/context.h"

namespace httplib {
class Server;
}

namespace calc::server {

// The teacher's page at /teacher/ and its JSON endpoints under /api/teacher/: a teacher
// reaches only their own classes and pupils; a change needs the session's guard.
void addTeacherRoutes(httplib::Server& server, const Context& context);

}  // namespace calc::server
