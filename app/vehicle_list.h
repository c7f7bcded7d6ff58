// The vehicle list: the filtered vehicles, one row at a time.
#pragma once

#include "app/program.h"

namespace taccard {

struct ListState {};

// The list's header and rows; gives the card set-up for SPACE, "P" or "p" at a row
// (with `record_index` on that row) and restarts otherwise.
Block list_vehicles(Program& program);

}  // namespace taccard
