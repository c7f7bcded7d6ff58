#include "app/program.h"

namespace taccard {

// Until the card is drawn and written, its blocks wait for a key and restart.
Block open_vehicle_card(Program& program) {
    program.wait_for_key();
    program.restart_program();
}
Block draw_screen_card(Program& program) { return open_vehicle_card(program); }
Block write_card_file(Program& program) { return open_vehicle_card(program); }

}  // namespace taccard
