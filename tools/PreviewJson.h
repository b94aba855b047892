#pragma once

#include "preview/PreviewStats.h"

#include <nlohmann/json.hpp>

// The --stats figures of one preview as JSON.
class PreviewJson {
public:
    static nlohmann::json Of(const preview::PreviewStats &stats);
};
