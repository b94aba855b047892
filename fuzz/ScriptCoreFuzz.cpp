// The language core on any bytes: the lexer, parser and checker finish, and
// every diagnostic and fix stays inside the script, in every edition.
#include "fuzz/FuzzTarget.h"
#include "language/Checker.h"

#include <string>

void FuzzOne(const std::uint8_t *data, std::size_t size)
{
    // The copy lets the analysis text be compared byte for byte and gives ApplyFix a string to
    // edit.
    const std::string script(reinterpret_cast<const char *>(data), size);
    rms::CheckOptions options;
    // size % 4 gives 0 to 3, so inputs of different lengths go to different editions.
    options.edition = static_cast<rms::Edition>(size % 4);
    const rms::Analysis analysis = rms::Analysis::Run(script, options);
    // Embedded NULs and invalid bytes must survive too, since string compares every byte.
    if (analysis.text != script)
        FuzzFail("the analysis keeps the script's bytes");
    for (const rms::Diagnostic &d : analysis.diagnostics) {
        if (d.begin > d.end || d.end > size)
            FuzzFail("a diagnostic's range is inside the script");
        if (d.message.empty())
            FuzzFail("a diagnostic has a message");
        for (const rms::Fix &fix : d.fixes) {
            if (fix.begin > fix.end || fix.end > size)
                FuzzFail("a fix's range is inside the script");
            // Only the length is checked. Example: a 10-byte script with a fix replacing bytes 2
            // to 5 by "ab" must give 10 - 3 + 2 = 9 bytes.
            if (rms::ApplyFix(script, fix).size() != size - (fix.end - fix.begin) + fix.replacement.size())
                FuzzFail("a fix replaces its range and nothing else");
        }
        for (const rms::RelatedLocation &r : d.related) {
            // Related places are bounded by the same script size as the diagnostic itself.
            if (r.begin > r.end || r.end > size)
                FuzzFail("a related place is inside the script");
        }
    }
}
