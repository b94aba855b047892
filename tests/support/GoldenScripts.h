#pragma once

#include "generator/GenerationSettings.h"

#include <ostream>
#include <string>
#include <vector>

// The checked-in golden scripts (tests/generator/golden/NAME.rms): each is the
// file that generating its record must write, CR LF and all, byte for byte.
// The record's file name is NAME, so the script's first line names it too.
struct GoldenScript {
    std::string name;
    GenerationSettings settings;
};

inline void PrintTo(const GoldenScript &golden, std::ostream *out)
{
    *out << golden.name;
}

// Defaults, every flag on, every flag off, and each zone mode (with other
// terrains and distances than the defaults).
const std::vector<GoldenScript> &GoldenScripts();
// The golden file's bytes.
std::string GoldenBytes(const GoldenScript &golden);
