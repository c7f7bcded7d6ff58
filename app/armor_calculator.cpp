#include "app/armor_calculator.h"

#include <cmath>

#include "app/armor_rating.h"
#include "app/program.h"
#include "console/steps.h"

namespace taccard {

namespace {

// Step numbers shown in the error dialog.
enum Step : int {
    kStepClear = 1301, kStepMenuNumber, kStepMenuName, kStepMenuBlank,
    kStepMaterialInput, kStepMaterialDefault, kStepThicknessBlank, kStepThicknessInput,
    kStepAngleBlank, kStepAngleLabel, kStepAngleInput, kStepAngleWhole, kStepAngleTop, kStepAngleBottom,
    kStepCosine, kStepLineOfSight,
    kStepResultClear, kStepEcho, kStepBlank2, kStepSteel, kStepBlank4, kStepStrikerLabel,
    kStepStrikerInput, kStepStrikerCall, kStepStrikerValue, kStepBlank6, kStepEdition10, kStepBlank8,
    kStepEdition22, kStepBlank10, kStepRatingLabel, kStepRatingInput, kStepRatingCall, kStepRatingValue,
    kStepKeyWait, kStepAgain,
};

// The plate's line-of-sight value in tenths, doubled: the value the three
// edition rows start from.
float doubled_tenths(float los_thickness) {
    const float x = los_thickness / 10;
    return x + x;
}

}  // namespace

void striker_value(ProgramState& s) {
    CalculatorState& c = s.calc;
    ArmorState& a = s.armor;
    bool found = false;
    for (c.scale_index = 1; c.scale_index <= 120; c.scale_index += 1) {
        if (s.value_scale.get(c.scale_index) > a.convert_input) {
            a.convert_output = c.scale_index - 1;
            found = true;
            c.scale_index = 120;
        }
    }
    // No entry lies above the value (34400 or more): all 120 of them count.
    if (!found) a.convert_output = 120;
}

void armor_calculator(Program& program) {
    Console& con = program.console();
    ProgramState& s = program.state();
    CalculatorState& c = s.calc;
    ArmorState& a = s.armor;
    for (;;) {
        con.clear_screen();
        con.statement_hook(kStepClear);

        for (s.record_index = 1; s.record_index <= 12; s.record_index += 1) {
            con.print_text(con.picture("##. ", {s.record_index}), false);
            con.statement_hook(kStepMenuNumber);
            con.print_item(s.materials.material_name.get(s.record_index));
            con.end_line();
            con.statement_hook(kStepMenuName);
        }
        print_line_step(con, "", kStepMenuBlank);

        line_input_step(con, " ", c.material_number, kStepMaterialInput);
        if (c.material_number == 0) c.material_number = 8;
        con.statement_hook(kStepMaterialDefault);
        print_line_step(con, "", kStepThicknessBlank);
        line_input_step(con, " Thickness in mm ", c.thickness_mm, kStepThicknessInput);
        print_line_step(con, "", kStepAngleBlank);
        con.print_item(" Angle in degree");
        con.statement_hook(kStepAngleLabel);
        line_input_step(con, "? ", c.angle_deg, kStepAngleInput);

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

        con.clear_screen();
        con.statement_hook(kStepResultClear);
        con.print_number_item(c.thickness_mm);
        con.print_item("mm ");
        con.print_item(s.materials.material_name.get(c.material_number));
        con.print_item(" at");
        con.print_number_item(c.angle_deg);
        con.print_item("degrees");
        con.print_number_item(c.angle_cosine);
        con.end_line();
        con.statement_hook(kStepEcho);
        print_line_step(con, "", kStepBlank2);

        con.print_item(" Steel RHAe LOS  = ");
        ScreenStep(con).int16(c.los_thickness);
        con.print_item("mm");
        con.end_line();
        con.statement_hook(kStepSteel);
        print_line_step(con, "", kStepBlank4);

        con.print_item(" Striker I       = ");
        con.statement_hook(kStepStrikerLabel);
        a.convert_input = c.los_thickness / 10;
        con.statement_hook(kStepStrikerInput);
        striker_value(s);
        con.statement_hook(kStepStrikerCall);
        con.print_number_item(a.convert_output);
        con.end_line();
        con.statement_hook(kStepStrikerValue);
        print_line_step(con, "", kStepBlank6);

        con.print_item(" ASG: 1.0        = ");
        {
            const float z = 1000 * doubled_tenths(c.los_thickness);
            const float w = z / 160;
            ScreenStep(con).int16(w);
        }
        con.end_line();
        con.statement_hook(kStepEdition10);
        print_line_step(con, "", kStepBlank8);

        con.print_item(" ASG: 2.2        = ");
        ScreenStep(con).int16(doubled_tenths(c.los_thickness));
        con.end_line();
        con.statement_hook(kStepEdition22);
        print_line_step(con, "", kStepBlank10);

        con.print_item(" ASG Quellmarrow = ");
        con.statement_hook(kStepRatingLabel);
        a.rating_input = doubled_tenths(c.los_thickness);
        con.statement_hook(kStepRatingInput);
        armor_rating(s);
        con.statement_hook(kStepRatingCall);
        con.print_number_item(a.rating_output);
        con.end_line();
        con.statement_hook(kStepRatingValue);

        program.wait_for_key();
        con.statement_hook(kStepKeyWait);
        // Any key but "R" or "r" starts the next pass.
        con.statement_hook(kStepAgain);
    }
}

}  // namespace taccard
