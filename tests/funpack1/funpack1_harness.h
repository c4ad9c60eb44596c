#pragma once

#include "support/program_run.h"

namespace calc::test {

using Funpack1Run = ProgramRun;

}  // namespace calc::test
