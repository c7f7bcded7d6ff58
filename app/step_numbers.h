// The numbers by which the error dialog names the failing step: each block or
// routine numbers its steps from the first number of its range on.
#pragma once

#include <array>
#include <string_view>

namespace taccard::steps {

// Both ends belong to the range. The ranges do not overlap, so a number leads back to one of them:
// 645 lies between 601 and 699 and so belongs to the vehicle list.
struct StepRange {
    std::string_view name;
    int first;
    int last;
};

inline constexpr StepRange kStartUp{"start-up", 101, 179};
// Materials and value scale take the last twenty numbers below 200, so start-up has to stop at
// 179.
inline constexpr StepRange kMaterials{"materials", 180, 189};
inline constexpr StepRange kValueScale{"value scale", 190, 199};
inline constexpr StepRange kMenu{"main menu", 201, 299};
inline constexpr StepRange kSearch{"search prompt", 301, 399};
inline constexpr StepRange kKeyWait{"key wait", 401, 499};
inline constexpr StepRange kLoading{"vehicle loading", 501, 599};
inline constexpr StepRange kList{"vehicle list", 601, 699};
inline constexpr StepRange kCardSetup{"card set-up", 701, 799};
inline constexpr StepRange kScreenCard{"screen card", 801, 899};
inline constexpr StepRange kDiagram{"armour diagram", 901, 999};
inline constexpr StepRange kCardFile{"card file and armour plan", 1001, 1099};
inline constexpr StepRange kFileTables{"card file tables", 1101, 1199};
inline constexpr StepRange kParagraphs{"card file paragraphs", 1201, 1299};
inline constexpr StepRange kCalculator{"armour calculator", 1301, 1399};

// The ranges are entered by hand, in ascending order. A new range has to be added here as well, or
// code that goes through the array will not see it.
inline constexpr std::array kAll{kStartUp,   kMaterials,  kValueScale, kMenu,      kSearch,
                                 kKeyWait,   kLoading,    kList,       kCardSetup, kScreenCard,
                                 kDiagram,   kCardFile,   kFileTables, kParagraphs, kCalculator};

}  // namespace taccard::steps
