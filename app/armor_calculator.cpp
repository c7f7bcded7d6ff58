/*
 * Works out what one armour plate is worth at a given angle and prints the result on four scales.
 * A pass is driven by armor_calculator, which runs menu, input, computation and results in that
 * order, because each stage reads what the stage before left in the shared CalculatorState. The
 * results stage also talks to striker_value and armor_rating through the fields of ArmorState, so
 * an input field must be set just before its call and the output read after it. The block names
 * itself as its successor, so passes repeat until something inside a call leaves the loop.
 */
#include "app/armor_calculator.h"

#include <cmath>

#include "app/armor_rating.h"
#include "app/program.h"
#include "app/step_numbers.h"
#include "console/steps.h"

namespace taccard {

namespace {

// The numbers run on from the calculator's first in the order a pass reaches them;
// kStepCalculatorEnd is one past the last, hence the minus 1 in the check below.
enum Step : int {
    kStepClear = steps::kCalculator.first, kStepMenuNumber, kStepMenuName, kStepMenuBlank,
    kStepMaterialInput, kStepMaterialDefault, kStepThicknessBlank, kStepThicknessInput,
    kStepAngleBlank, kStepAngleLabel, kStepAngleInput, kStepAngleWhole, kStepAngleTop, kStepAngleBottom,
    kStepCosine, kStepLineOfSight,
    kStepResultClear, kStepEcho, kStepBlank2, kStepSteel, kStepBlank4, kStepStrikerLabel,
    kStepStrikerInput, kStepStrikerCall, kStepStrikerValue, kStepBlank6, kStepEdition10, kStepBlank8,
    kStepEdition22, kStepBlank10, kStepRatingLabel, kStepRatingInput, kStepRatingCall, kStepRatingValue,
    kStepKeyWait, kStepAgain, kStepCalculatorEnd
};
static_assert(kStepCalculatorEnd - 1 <= steps::kCalculator.last);

// The plate's line-of-sight value in tenths, doubled: the value the three
// edition rows start from.
float doubled_tenths(float los_thickness) {
    const float x = los_thickness / 10;
    return x + x;
}

// The first twelve materials, numbered, and an empty row.
void show_material_menu(Program& program) {
    Console& con = program.console();
    ProgramState& s = program.state();
    con.clear_screen();
    con.statement_hook(kStepClear);
    // The counter is the program's shared record_index, which holds 13 after the loop, so a
    // vehicle picked earlier is no longer selected.
    for (s.record_index = 1; s.record_index <= 12; s.record_index += 1) {
        ScreenStep(con).picture("##. ", {s.record_index}).end(kStepMenuNumber);
        ScreenStep(con).item(s.materials.material_name.get(s.record_index)).line_end().end(kStepMenuName);
    }
    print_line_step(con, "", kStepMenuBlank);
}

// The material (8 when none is typed), the thickness and the angle.
void read_plate(Program& program) {
    Console& con = program.console();
    CalculatorState& c = program.state().calc;
    line_input_step(con, " ", c.material_number, kStepMaterialInput);
    if (c.material_number == 0) c.material_number = 8;
    con.statement_hook(kStepMaterialDefault);
    print_line_step(con, "", kStepThicknessBlank);
    line_input_step(con, " Thickness in mm ", c.thickness_mm, kStepThicknessInput);
    print_line_step(con, "", kStepAngleBlank);
    ScreenStep(con).item(" Angle in degree").end(kStepAngleLabel);
    line_input_step(con, "? ", c.angle_deg, kStepAngleInput);
}

// The whole angle, held to 1..90, its cosine and the plate's steel equivalent along the line of sight.
void compute_line_of_sight(Program& program) {
    Console& con = program.console();
    ProgramState& s = program.state();
    CalculatorState& c = s.calc;
    // Rounding down comes before the two limits, so the table is read at a whole index: 45.7 gives
    // 45, 120 gives 90, and 0 or a negative angle gives 1. The typed angle_deg stays untouched for
    // the echo.
    c.angle_whole = std::floor(c.angle_deg);
    con.statement_hook(kStepAngleWhole);
    if (c.angle_whole > 90) c.angle_whole = 90;
    con.statement_hook(kStepAngleTop);
    if (c.angle_whole < 1) c.angle_whole = 1;
    con.statement_hook(kStepAngleBottom);
    c.angle_cosine = s.cosine_table.get(c.angle_whole);
    con.statement_hook(kStepCosine);
    {
        // A material outside the table raises error 9 here; slot 0's factor 0 stands in.
        const float steel = s.materials.rha_factor.get(c.material_number) * c.thickness_mm;
        c.los_thickness = steel / c.angle_cosine;
    }
    con.statement_hook(kStepLineOfSight);
}

// The plate as typed, then its steel equivalent and the four game values.
void show_results(Program& program) {
    Console& con = program.console();
    ProgramState& s = program.state();
    CalculatorState& c = s.calc;
    ArmorState& a = s.armor;
    con.clear_screen();
    con.statement_hook(kStepResultClear);
    ScreenStep(con)
        .number(c.thickness_mm)
        .item("mm ")
        .item(s.materials.material_name.get(c.material_number))
        .item(" at")
        .number(c.angle_deg)
        .item("degrees")
        .number(c.angle_cosine)
        .line_end()
        .end(kStepEcho);
    print_line_step(con, "", kStepBlank2);

    ScreenStep(con).item(" Steel RHAe LOS  = ").int16(c.los_thickness).item("mm").line_end().end(kStepSteel);
    print_line_step(con, "", kStepBlank4);

    ScreenStep(con).item(" Striker I       = ").end(kStepStrikerLabel);
    // Only tenths here, not doubled as for the three edition rows.
    a.convert_input = c.los_thickness / 10;
    con.statement_hook(kStepStrikerInput);
    striker_value(s);
    con.statement_hook(kStepStrikerCall);
    ScreenStep(con).number(a.convert_output).line_end().end(kStepStrikerValue);
    print_line_step(con, "", kStepBlank6);

    {
        // For 100 mm the doubled tenths are 20, so z is 20000 and the row shows 125.
        const float z = 1000 * doubled_tenths(c.los_thickness);
        const float w = z / 160;
        ScreenStep(con).item(" ASG: 1.0        = ").int16(w).line_end().end(kStepEdition10);
    }
    print_line_step(con, "", kStepBlank8);

    ScreenStep(con)
        .item(" ASG: 2.2        = ")
        .int16(doubled_tenths(c.los_thickness))
        .line_end()
        .end(kStepEdition22);
    print_line_step(con, "", kStepBlank10);

    ScreenStep(con).item(" ASG Quellmarrow = ").end(kStepRatingLabel);
    // armor_rating halves its input in place, which undoes the doubling: 100 mm goes in as 20, is
    // compared as 10 and rates 8. The field has to be filled afresh for each call.
    a.rating_input = doubled_tenths(c.los_thickness);
    con.statement_hook(kStepRatingInput);
    armor_rating(s);
    con.statement_hook(kStepRatingCall);
    ScreenStep(con).number(a.rating_output).line_end().end(kStepRatingValue);
}

}  // namespace

void striker_value(ProgramState& s) {
    CalculatorState& c = s.calc;
    ArmorState& a = s.armor;
    bool found = false;
    // The search stops at the first entry above the input, so the result is a true count only
    // while the scale ascends. If entry 1 is already above, the result is 0.
    for (c.scale_index = 1; c.scale_index <= 120; c.scale_index += 1) {
        if (s.value_scale.get(c.scale_index) > a.convert_input) {
            a.convert_output = c.scale_index - 1;
            found = true;
            // Ends the search through the loop's own condition; scale_index is 121 afterwards,
            // whether or not an entry was found.
            c.scale_index = 120;
        }
    }
    // No entry lies above the value (34400 or more): all 120 of them count.
    if (!found) a.convert_output = 120;
}

Block armor_calculator(Program& program) {
    Console& con = program.console();
    show_material_menu(program);
    read_plate(program);
    compute_line_of_sight(program);
    show_results(program);
    program.wait_for_key();
    con.statement_hook(kStepKeyWait);
    // Any key but "R" or "r" starts the next pass.
    con.statement_hook(kStepAgain);
    return Block::Calculator;
}

}  // namespace taccard
