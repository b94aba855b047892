#pragma once

#include <cstddef>
#include <cstdint>

// One fuzz target: checks what must hold for any input and aborts when it
// does not. Each target's program defines it; FuzzDriver runs it.
void FuzzOne(const std::uint8_t *data, std::size_t size);

// Ends the run with the broken property's name; the driver has already
// printed the input's origin.
[[noreturn]] void FuzzFail(const char *property);
