/*
 * Parses, evaluates and generates in one call. Evaluation problems go into the same result that
 * generation then fills, and players are clamped to 1..8 before evaluation, so both steps see one
 * count.
 */
#include "preview/MapPreview.h"

#include "language/SyntaxTree.h"
#include "preview/MapGenerator.h"
#include "preview/ScriptEvaluator.h"

#include <algorithm>

namespace preview {

PreviewResult MapPreview::Run(std::string_view script, const PreviewSettings &settings)
{
    PreviewSettings lobby = settings;
    lobby.players = std::clamp(settings.players, 1, 8);
    const rms::SyntaxTree tree = rms::Parser::Parse(script);
    PreviewResult result;
    const MapScript map = ScriptEvaluator::Evaluate(script, tree, lobby, result.problems);
    MapGenerator::GenerateInto(result, map, lobby);
    return result;
}

}  // namespace preview
