#include "console/number_text.h"
// Placeholder bodies until the number text lands.
namespace taccard {
std::string number_text(float) { return {}; }
std::string int16_text(std::int16_t) { return {}; }
PictureStep format_picture(std::string_view, float, int, std::string&) { return {}; }
}  // namespace taccard
