#include "console/entry_check.h"
// Placeholder bodies until the entry check lands.
namespace taccard {
EntryValue check_entry(std::string_view entry, EntryTarget) { return {true, 0, std::string(entry)}; }
float text_to_number_value(std::string_view) { return 0; }
}  // namespace taccard
