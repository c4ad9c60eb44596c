#pragma once

#include "server/api/context.h"

namespace httplib {
class Server;
}

namespace calc::server {

// The JSON API under /api/.
void addApiRoutes(httplib::Server& server, const Context& context);

}  // namespace calc::server
