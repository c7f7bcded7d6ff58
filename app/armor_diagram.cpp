// The screen card's armour diagram: the vehicle from above in 13 columns, front
// at the top, with its ratings written into it.
#include "app/armor_diagram.h"

#include <cmath>

#include "app/card_rows.h"
#include "app/card_setup.h"
#include "app/program.h"
#include "app/step_numbers.h"
#include "console/cp437.h"

namespace taccard {

namespace {

// Each table of rows has its own range, because draw_rows adds the row's index to the range's
// start. The turret and superstructure tables have 18 rows each in ranges of 30, the hull table 12
// in a range of 20; a longer table would run into the next range.
enum Step : int {
    kStepChoice = steps::kDiagram.first, kStepTurretSplit, kStepHullSplit, kStepSideCheck,
    kStepTurretRows = steps::kDiagram.first + 10,
    kStepSuperstructureRows = steps::kDiagram.first + 40,
    kStepHullRows = steps::kDiagram.first + 70,
    kStepDiagramEnd = steps::kDiagram.first + 90,
};
static_assert(kStepDiagramEnd <= steps::kDiagram.last);

// Stays leaves out the line end after the row, so the cursor is not moved to the next line.
enum class Ends { Line, Stays };

// A row of a drawing: k is its offset below the diagram's row (screen row 4 + k).
struct DiagramRow {
    // Several rows may share one k. They are drawn in table order, so a later one overwrites an
    // earlier one, or their conditions exclude each other.
    int k;
    CardTest when;  // none: always drawn
    std::string_view text;
    CardValues values;
    Ends ends = Ends::Line;
};

// The values and tests below are functions of the state, called while a row is being drawn. The
// splits must therefore be stored in the diagram state before draw_rows runs.
const DiagramState& split(const ProgramState& s) { return s.card.diagram; }
const ArmorRatings& ratings(const ProgramState& s) { return s.card.context.ratings; }

constexpr CardValue turret_side_tens = [](const ProgramState& s) { return split(s).turret_side.tens; };
constexpr CardValue turret_side_units = [](const ProgramState& s) { return split(s).turret_side.units; };
constexpr CardValue hull_side_tens = [](const ProgramState& s) { return split(s).hull_side.tens; };
constexpr CardValue hull_side_units = [](const ProgramState& s) { return split(s).hull_side.units; };

// Each of these tests is paired with its exact negation rather than with a second comparison, so
// one row of a pair is drawn and never both, even for a rating that is not a number.
constexpr CardTest hull_front_below_100 = [](const ProgramState& s) { return ratings(s).hull_front < 100; };
constexpr CardTest hull_front_100_up = [](const ProgramState& s) { return !(ratings(s).hull_front < 100); };
constexpr CardTest turret_front_below_100 = [](const ProgramState& s) { return ratings(s).turret_front < 100; };
constexpr CardTest turret_front_100_up = [](const ProgramState& s) { return !(ratings(s).turret_front < 100); };
constexpr CardTest turret_tens = [](const ProgramState& s) { return split(s).turret_side.tens > 0; };
constexpr CardTest no_turret_tens = [](const ProgramState& s) { return !(split(s).turret_side.tens > 0); };
constexpr CardTest hull_tens = [](const ProgramState& s) { return split(s).hull_side.tens > 0; };
constexpr CardTest no_hull_tens = [](const ProgramState& s) { return !(split(s).hull_side.tens > 0); };
// Looks at the record's armour values, not at the ratings made from them; both must be exactly 0.
constexpr CardTest no_deck_and_belly = [](const ProgramState& s) {
    return s.vehicles.deck_armor.get(s.record_index) == 0 && s.vehicles.belly_armor.get(s.record_index) == 0;
};

using namespace card_value;

// The second row 12 is drawn over the ratings row: without deck and belly armour
// the rule pattern of row 14 shows instead of two zeros.
constexpr DiagramRow kTurretRows[] = {
    {2, nullptr, " ┌────╫────┐ "_cp437, {}},
    {3, hull_front_below_100, "┌┘  ###    └┐"_cp437, {hull_front}},
    {3, hull_front_100_up, "┌┘   ###   └┐"_cp437, {hull_front}},
    {4, nullptr, "├─┬═══╨═══┬─┤"_cp437, {}},
    {5, turret_front_below_100, "│ ╟─┐## ┌─╢ │"_cp437, {turret_front}},
    {5, turret_front_100_up, "│ ╟─┐###┌─╢ │"_cp437, {turret_front}},
    {6, turret_tens, "│ ║#├───┤#║ │"_cp437, {turret_side_tens, turret_side_tens}},
    {6, no_turret_tens, "│ ║ ├───┤ ║ │"_cp437, {}},
    {7, nullptr, "│ ║#│   │#║ │"_cp437, {turret_side_units, turret_side_units}},
    {8, hull_tens, "│#║ │## │ ║#│"_cp437, {hull_side_tens, turret_rear, hull_side_tens}},
    {8, no_hull_tens, "│#║ │## │ ║#│"_cp437, {hull_side_units, turret_rear, hull_side_units}},
    {9, hull_tens, "│#├═╧═══╧═┤#│"_cp437, {hull_side_units, hull_side_units}},
    {9, no_hull_tens, "│ ├═╧═══╧═┤ │"_cp437, {}},
    {10, nullptr, "│ │═ ═ ═ ═│ │"_cp437, {}},
    {11, nullptr, "│ │═ ##  ═│ │"_cp437, {hull_rear}},
    {12, nullptr, "└┐│### ###│┌┘"_cp437, {deck_rating, belly_rating}},
    {12, no_deck_and_belly, "└┐│═ ═ ═ ═│┌┘"_cp437, {}},
    {13, nullptr, " └┴───────┴┘"_cp437, {}, Ends::Stays},
};

// With a tens digit of the hull side the drawing ends a row earlier, on row 16;
// its row 11 is drawn a second time with the tens digit on both sides.
constexpr DiagramRow kSuperstructureRows[] = {
    {2, nullptr, " ┌────┼────┐ "_cp437, {}},
    {3, nullptr, "┌┘  ###    └┐"_cp437, {hull_front}},
    {4, nullptr, "├─┬─┬─╧─┬─┬─┤"_cp437, {}},
    {5, nullptr, "│ │┌┘## └┐│ │"_cp437, {turret_front}},
    {6, nullptr, "│ ││##Θ##││ │"_cp437, {turret_side, turret_side}},
    {7, nullptr, "│ │└┐## ┌┘│ │"_cp437, {turret_rear}},
    {7, hull_tens, "│#│└┐## ┌┘│#│"_cp437, {hull_side_tens, turret_rear, hull_side_tens}},
    {8, hull_tens, "│#├═╧═══╧═┤#│"_cp437, {hull_side_units, hull_side_units}},
    {9, hull_tens, "│ │   │   │ │"_cp437, {}},
    {10, hull_tens, "│ │  ##   │ │"_cp437, {hull_rear}},
    {11, hull_tens, "└┐├───┴───┤┌┘"_cp437, {}},
    {12, hull_tens, " └┴───────┴┘"_cp437, {}},
    {8, no_hull_tens, "│#│ └───┘ │#│"_cp437, {hull_side, hull_side}},
    {9, no_hull_tens, "│ ├───┬───┤ │"_cp437, {}},
    {10, no_hull_tens, "│ │   │   │ │"_cp437, {}},
    {11, no_hull_tens, "│ │  ##   │ │"_cp437, {hull_rear}},
    {12, no_hull_tens, "└┐├───┴───┤┌┘"_cp437, {}},
    {13, no_hull_tens, " └┴───────┴┘"_cp437, {}, Ends::Stays},
};

// No row here has a condition and the ratings go in unsplit, so this drawing needs neither of the
// two side splits.
constexpr DiagramRow kHullRows[] = {
    {2, nullptr, " ┌─────────┐ "_cp437, {}},
    {3, nullptr, "┌┘  ###    └┐"_cp437, {hull_front}},
    {4, nullptr, "├─┬┬─────┬┬─┤"_cp437, {}},
    {5, nullptr, "│ │└─────┘│ │"_cp437, {}},
    {6, nullptr, "│ │       │ │"_cp437, {}},
    {7, nullptr, "│ │       │ │"_cp437, {}},
    {8, nullptr, "│#├───┬───┤#│"_cp437, {hull_side, hull_side}},
    {9, nullptr, "│ │   │   │ │"_cp437, {}},
    {10, nullptr, "│ │   │   │ │"_cp437, {}},
    {11, nullptr, "│ │   #   │ │"_cp437, {hull_rear}},
    {12, nullptr, "└┐├───┴───┤┌┘"_cp437, {}},
    {13, nullptr, " └┴───────┴┘"_cp437, {}, Ends::Stays},
};

// Each row sets the cursor itself; a row whose condition fails is not drawn.
template <std::size_t N>
void draw_rows(Program& program, const DiagramRow (&rows)[N], int first_step) {
    const ProgramState& s = program.state();
    const CardContext& c = s.card.context;
    for (std::size_t i = 0; i < N; ++i) {
        const DiagramRow& row = rows[i];
        // A skipped row still counts in i, so a row keeps the same step number whatever the other
        // conditions give.
        if (row.when && !row.when(s)) continue;
        ScreenStep step(program.console());
        step.at(c.kDiagramRow + static_cast<float>(row.k), c.kDiagramColumn);
        print_literal(step, s, row.text, row.values);
        if (row.ends == Ends::Line) step.line_end();
        step.end(first_step + static_cast<int>(i));
    }
}

}  // namespace

// The single thresholds 89.9 ... 19.9 sit just below the tens, so that a
// rating a hair under a ten still gets that ten's digit.
constexpr float kHullTensFrom[] = {89.9f, 79.9f, 69.9f, 59.9f, 49.9f, 39.9f, 29.9f, 19.9f, 10};
// Exact tens, unlike the hull's: a turret side of 89.95 gets 8 tens and 9.95 left over, which
// rounds down to 9.
constexpr float kTurretTensFrom[] = {90, 80, 70, 60, 50, 40, 30, 20, 10};

// Walks the nine thresholds from the top and takes the first one the value reaches; threshold n
// stands for 9 - n tens. A hull side of 47 first reaches 39.9 at n = 5, giving 4 tens and 7 units.
// The tens stop at 9, so anything from 100 up leaves 10 or more in the units: 104 splits into 9
// and 14.
TensUnits split_tens_units(float value, TensRule rule, Units rounding) {
    const bool hull_rule = rule == TensRule::Hull;
    // The starting units last only for a value that is not a number, since such a value reaches no
    // threshold and is not below 10 either.
    TensUnits split{0, hull_rule ? 1.0f : 0.0f};
    const float* from = hull_rule ? kHullTensFrom : kTurretTensFrom;
    bool found = false;
    for (int n = 0; n < 9 && !found; ++n) {
        if (value >= from[n]) {
            split.tens = static_cast<float>(9 - n);
            split.units = value - split.tens * 10;
            found = true;
        }
    }
    if (!found && value < 10) split.units = value;
    // Rounds what is left after the subtraction, not the value itself: 7.5 has no tens and its
    // units become 7.
    if (rounding == Units::RoundedDown) split.units = std::floor(split.units);
    return split;
}

// The vehicle is the one at record_index, whose card_layout picks the drawing. Each layout splits
// only the ratings its table needs, so the splits the other layouts use keep whatever they held
// before.
void draw_armor_diagram(Program& program) {
    ProgramState& s = program.state();
    Console& con = program.console();
    DiagramState& d = s.card.diagram;
    // A reference, not a copy: it is bound before compute_side_ratings runs but read after it, so
    // it shows the new ratings.
    const ArmorRatings& r = s.card.context.ratings;
    compute_side_ratings(program);
    const ArmorLayout layout = drawing_layout(s.vehicles.card_layout.get(s.record_index));
    con.statement_hook(kStepChoice);
    // Only the hull side is split here. Its tens digit chooses between the two lower halves of the
    // table, and the turret side is printed whole.
    if (layout == ArmorLayout::Superstructure) {
        // draw_diagram_superstructure
        d.hull_side = split_tens_units(r.hull_side, TensRule::Hull, Units::AsSplit);
        con.statement_hook(kStepHullSplit);
        draw_rows(program, kSuperstructureRows, kStepSuperstructureRows);
        return;
    }
    if (layout == ArmorLayout::Hull) {
        // draw_diagram_hull
        draw_rows(program, kHullRows, kStepHullRows);
        return;
    }
    // Both sides are split because this drawing puts the tens and units of a side rating on
    // separate rows.
    d.turret_side = split_tens_units(r.turret_side, TensRule::Turret, Units::RoundedDown);
    con.statement_hook(kStepTurretSplit);
    // The rounding matters for the check that follows: 99.5 becomes 9 tens and 9 units and passes,
    // where an unrounded 9.5 would be over the limit. 100 gives 10 units and stops the program.
    d.hull_side = split_tens_units(r.hull_side, TensRule::Hull, Units::RoundedDown);
    con.statement_hook(kStepHullSplit);
    // A hull side of 100 or more has no place in this drawing: the run ends here.
    if (d.hull_side.units > 9) program.stop_program();
    con.statement_hook(kStepSideCheck);
    draw_rows(program, kTurretRows, kStepTurretRows);
}

}  // namespace taccard
