#pragma once

#include "language/LanguageTables.h"

#include <gtest/gtest.h>

#include <string_view>

namespace preview {

// The id a predefined name stands for, as scripts write it.
inline int Id(std::string_view name)
{
    const rms::ConstantInfo *info = rms::tables::FindConstant(name);
    EXPECT_NE(info, nullptr) << name;
    return info ? static_cast<int>(info->value) : -1;
}

}  // namespace preview
