#pragma once

namespace testing_support {

// Tables in the notation of TableauNotation.h that both the hint tests and the hint benchmark use.

// A fresh deal: six columns of five cards and four of four, the top card of each face up.
inline const char* const OpeningPosition = "# # # # 7H | # # # # QS | # # # # 8D | # # # # 3C | # # # 9S | "
                                           "# # # TH | # # # 2D | # # # 8S | # # # KC | # # # 4H";

// Late in a match: 90 cards on the table, 63 of them face up in long runs.
inline const char* const CrowdedPosition =
    "# # # KH QH JH TH 9S 8S 7D | # # 9H 8H 7H 6H 5C 4C | # # # # QD JD TD 9C 8C 7C 6C | "
    "# # JS TS 9D 8D 7S 6S 5S 4S | # # # 8H 7H 6D 5D 4D 3D 2D | # KS QS JC TC 9H 8C 7D 6S | "
    "# # # # 5H 4H 3H 2H AH | # # TD 9D 8S 7S 6H 5H | # # # KC QC JD TH 9C 8D | # # # 7C 6D 5S";

// The slowest search the automated player met over 120 deals: three empty columns and runs that can go
// into each of them.
inline const char* const SlowestPlayedPosition =
    "TS 9S 8S | 6S 5S 4S 3S 2S AS | KS | KS QS | 6S 5S | QS JS TS | 3S 2S |  |  | ";

} // namespace testing_support
