/*
 * Parses the script text, then checks it against that tree, keeping text, tree and diagnostics in
 * one Analysis.
 */
#include "language/Checker.h"

namespace rms {

Analysis Analysis::Run(std::string text, const CheckOptions &options)
{
    Analysis analysis;
    analysis.text = std::move(text);
    analysis.tree = Parser::Parse(analysis.text);
    analysis.diagnostics = Checker::Check(analysis.text, analysis.tree, options);
    return analysis;
}

}  // namespace rms
