// The blocks of the main routine. A block is entered by a jump and left by one:
// each block routine takes the program and gives the block that comes next.
#pragma once

namespace taccard {

class Program;

enum class Block {
    InitTables,
    MainMenu,
    SearchPrompt,
    LoadVehicles,
    List,
    CardSetup,
    ScreenCard,
    CardFile,
    Calculator,
};

using BlockRoutine = Block (*)(Program&);

// Start-up, the main menu, the search prompt and the vehicle loading.
Block init_tables(Program& program);
Block main_menu(Program& program);
Block search_prompt(Program& program);
Block load_vehicle_database(Program& program);
// The vehicle list; gives the card set-up for SPACE, "P" or "p" at a row.
Block list_vehicles(Program& program);
// The card set-up; gives the screen card or, for "P" and "p", the card file.
Block open_vehicle_card(Program& program);
// The screen card; gives the card file after its key wait.
Block draw_screen_card(Program& program);
// The card file; it ends in a restart and never gives a block.
Block write_card_file(Program& program);
// One pass of the armour calculator; gives itself again.
Block armor_calculator(Program& program);

}  // namespace taccard
