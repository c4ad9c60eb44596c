#pragma once

#include "server/store/connection.h"

namespace calc::server {

// The tables, in numbered steps: a database made by an older server is brought up to this
// one's step by the steps it lacks, each in the transaction that records it. A database of a
// newer server is refused (StoreFailure) rather than misread.
inline constexpr int kSchemaVersion = 1;
void prepareSchema(Connection& connection);

}  // namespace calc::server
