/*
 * Parses the preview tool's arguments into PreviewOptions in one pass, then checks how they
 * combine once all are read. The first problem ends parsing with a message and no options. An
 * option that takes a value reads the next argument, and a repeated option replaces the earlier
 * value. Numbers go through WholeNumber and team lists through Teams, while sizes and editions are
 * parsed by their own modules.
 */
#include "tools/PreviewOptions.h"

#include "preview/MapSizes.h"

#include <charconv>

namespace {

// The whole text must be a base-10 number that fits in a long long, so "12a", " 12", "+3" and
// out-of-range numbers are refused. A leading minus is accepted, so each caller checks the range
// itself.
std::optional<long long> WholeNumber(const std::string &text)
{
    long long value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

std::optional<std::vector<int>> Teams(const std::string &text)
{
    std::vector<int> teams;
    std::size_t start = 0;
    // Splits on commas and requires every part to be a team from 0 to 4: "1,1,2,2" gives
    // {1,1,2,2}. An empty part fails, as in "1,,2", a trailing comma (start reaches size), or an
    // empty text.
    while (start <= text.size()) {
        const std::size_t comma = text.find(',', start);
        const std::string part = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        const auto team = WholeNumber(part);
        if (!team || *team < 0 || *team > 4)
            return std::nullopt;
        teams.push_back(static_cast<int>(*team));
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return teams;
}

}  // namespace

PreviewOptionsResult PreviewCommandLine::Parse(const std::vector<std::string> &arguments)
{
    PreviewOptions options;
    // Builds the failed result: no options, plus the message.
    auto fail = [](std::string message) { return PreviewOptionsResult{std::nullopt, std::move(message)}; };
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string &arg = arguments[i];
        // Takes the argument after the option and moves i past it, or returns false when none is
        // left. Any next argument is taken, even one starting with '-'.
        auto value = [&](std::string &out) {
            if (i + 1 >= arguments.size())
                return false;
            out = arguments[++i];
            return true;
        };
        std::string v;
        if (arg == "-h" || arg == "--help") {
            options.help = true;
        } else if (arg == "--square") {
            options.square = true;
        } else if (arg == "--stats") {
            options.stats = true;
        } else if (arg == "--land-mask") {
            options.landMask = true;
        } else if (arg == "-o") {
            // An explicitly empty name such as -o "" counts as missing.
            if (!value(options.output) || options.output.empty())
                return fail("-o needs a file name");
        } else if (arg == "--size") {
            if (!value(v))
                return fail("--size needs a size name or a side length");
            const auto side = preview::MapSizes::Parse(v);
            if (!side)
                return fail("unknown map size '" + v + "' (a size name such as medium, or a side from "
                            + std::to_string(preview::MapSizes::kMinSide) + " to "
                            + std::to_string(preview::MapSizes::kMaxSide) + ")");
            options.settings.side = *side;
        } else if (arg == "--players") {
            // A missing value and a bad number give the same message.
            const auto n = value(v) ? WholeNumber(v) : std::nullopt;
            if (!n || *n < 1 || *n > 8)
                return fail("--players needs a number from 1 to 8");
            options.settings.players = static_cast<int>(*n);
        } else if (arg == "--teams") {
            const auto teams = value(v) ? Teams(v) : std::nullopt;
            if (!teams)
                return fail("--teams needs a team from 0 to 4 per player, such as 1,1,2,2");
            options.settings.teams = *teams;
        } else if (arg == "--seed") {
            const auto n = value(v) ? WholeNumber(v) : std::nullopt;
            // Negative seeds are refused, so the cast to uint64 keeps the value.
            if (!n || *n < 0)
                return fail("--seed needs a whole number of 0 or more");
            options.settings.seed = static_cast<std::uint64_t>(*n);
        } else if (arg == "--budget") {
            const auto n = value(v) ? WholeNumber(v) : std::nullopt;
            // The budget runs from 1 ms up to 600000 ms, which is ten minutes.
            if (!n || *n < 1 || *n > 600000)
                return fail("--budget needs a number of milliseconds from 1 to 600000");
            options.settings.budgetMs = static_cast<int>(*n);
        } else if (arg == "--edition") {
            const auto edition = value(v) ? rms::ParseEdition(v) : std::nullopt;
            if (!edition)
                return fail("--edition needs classic, remaster, patch or current");
            options.settings.edition = *edition;
        } else if (arg.starts_with("-") && arg != "-") {
            return fail("unknown option '" + arg + "'");
        } else if (options.input.empty()) {
            options.input = arg;
        } else {
            return fail("only one script or folder may be given");
        }
    }
    // --help skips every check that follows, so it works without a script.
    if (options.help)
        return {options, {}};
    if (options.input.empty())
        return fail("no script given");
    if (options.landMask && !options.stats)
        return fail("--land-mask goes with --stats");
    // Checked after the loop so that the order of --teams and --players does not matter. Fewer
    // teams than players is allowed, but --teams 1,1,2 --players 2 fails.
    if (options.settings.teams.size() > static_cast<std::size_t>(options.settings.players))
        return fail("--teams names more players than --players");
    return {options, {}};
}

std::string PreviewCommandLine::Usage()
{
    return "Usage: mapsmith-preview FILE|FOLDER [-o map.png] [--size LABEL|N] [--players N]\n"
           "                        [--teams 1,1,2,2] [--seed N] [--edition E] [--budget MS]\n"
           "                        [--square] [--stats [--land-mask]]\n"
           "Draws the map a random map script makes, without the game.\n"
           "\n"
           "  -o PATH          the picture to write (a folder when FOLDER is given);\n"
           "                   by default NAME.png beside each script\n"
           "  --size LABEL|N   map size: a size name (tiny, small, medium, normal, large,\n"
           "                   huge, ludicrous, ...) or a side in tiles (default medium)\n"
           "  --players N      1 to 8 players (default 4)\n"
           "  --teams LIST     team of each player, 0 for none (default: no teams)\n"
           "  --seed N         random seed (default 1); the same seed gives the same map\n"
           "  --edition E      classic, remaster, patch or current (default current)\n"
           "  --budget MS      stop a preview that does more work than MS milliseconds\n"
           "                   take on a reference machine (default 5000)\n"
           "  --square         draw the map square instead of as the game's diamond\n"
           "  --stats          print the map's figures as JSON on standard output\n"
           "  --land-mask      with --stats: add the map row by row, # for land, . for water\n"
           "\n"
           "Exit status: 0 fine, 1 problems that are errors, 2 bad usage, 3 a file could\n"
           "not be read or written, 4 standard output could not be written.\n";
}
