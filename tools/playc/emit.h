// Writes compiled play tables as a C++ source file for the playbook library.
#pragma once

#include <ostream>

#include "tools/playc/catalogue.h"

namespace playc {

void EmitTables(const CompiledTables& tables, std::ostream& out);

}  // namespace playc
