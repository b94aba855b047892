#pragma once

// One table of argument values for the language's number reader, shared by
// the reader's own test, the checker's and the preview's: each value is
// judged the same way by all of them. The scripts define `#const A 4`.

namespace rms::number_cases {

struct NumberCase {
    const char *argument;  // the words of one argument, as written
    bool valid;  // a number to the game: no error in the checker, a value in the preview
    double min;  // the value, or for rnd(...) the lowest it may draw
    double max;  // the same as min, or for rnd(...) the highest
};

inline constexpr NumberCase kNumberCases[] = {
    {"12", true, 12, 12},
    {"-3", true, -3, -3},
    {"+60", true, 60, 60},
    {"2.5", true, 2.5, 2.5},
    {"1e1", true, 1, 1},  // read up to its first non-digit
    {"5x", true, 5, 5},
    {"rnd(5,7)", true, 5, 7},
    {"rnd(5,5)", true, 5, 5},
    {"rnd(1.5,30)", true, 1, 30},  // each bound up to its first non-digit
    {"rnd(7,5)", true, 5, 7},
    {"A", true, 4, 4},
    {"(A + 2)", true, 6, 6},
    {"(2 + 3 * 4)", true, 20, 20},  // left to right
    {"(A)", true, 4, 4},
    {"(GRASS + 1)", true, 1, 1},  // a predefined constant is its id
    {"(7 / 0)", true, 0, 0},
    {"(7 % 0)", true, 7, 7},
    {"(7.9 % 3.2)", true, 1, 1},  // modulo cuts both sides
    {"(1 - 2.5)", true, -1.5, -1.5},
    {"rnd(5, 7)", false, 0, 0},
    {"rnd(a,b)", false, 0, 0},
    {"many", false, 0, 0},
    {"(A+2)", false, 0, 0},
    {"(A +2)", false, 0, 0},
    {"(A + (2 * 3))", false, 0, 0},
    {"(rnd(1,5) + 2)", false, 0, 0},
    {"(A + 2", false, 0, 0},
    {"(A +)", false, 0, 0},
    {"(A 2)", false, 0, 0},
    {"( A + 2 )", false, 0, 0},
    {"(UNDEFINED + 1)", false, 0, 0},
};

}  // namespace rms::number_cases
