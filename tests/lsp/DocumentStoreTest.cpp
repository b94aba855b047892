#include "lsp/DocumentStore.h"

#include <gtest/gtest.h>

#include <string>

using lsp::DocumentStore;
using lsp::OpenScript;

namespace {

std::string Uri(int i)
{
    return "file:///s" + std::to_string(i) + ".rms";
}

// A script of about 1 MiB that defines a name of its own.
std::string Script(int i)
{
    std::string text = "#const NAME_" + std::to_string(i) + " 1\n";
    text += std::string(std::size_t{1} << 20, ' ');
    return text;
}

bool Analysed(DocumentStore &store, int i)
{
    const OpenScript *script = store.Find(Uri(i));
    return script->checked || script->snapshot;
}

}  // namespace

TEST(DocumentStore, KeepsTheAnalysesOfTheScriptsUsedLastWithinItsLimit)
{
    DocumentStore store;
    const int scripts = static_cast<int>(DocumentStore::kAnalysedTextBytes >> 20) + 10;
    for (int i = 0; i < scripts; ++i) {
        OpenScript &script = store.Open(Uri(i), Script(i), 1);
        DocumentStore::Current(script);
    }
    // Script 0 is looked at again: it becomes the most recent.
    DocumentStore::Current(store.Get(Uri(0)));
    store.Trim();
    int kept = 0;
    for (int i = 0; i < scripts; ++i) {
        kept += Analysed(store, i) ? 1 : 0;
    }
    EXPECT_LT(kept, scripts - 9);
    EXPECT_GT(kept, scripts - 20);
    EXPECT_TRUE(Analysed(store, 0));
    EXPECT_TRUE(Analysed(store, scripts - 1));
    EXPECT_FALSE(Analysed(store, 1));
    EXPECT_FALSE(Analysed(store, 9));

    // A script whose analysis was dropped is parsed again when asked about.
    const rms::Analysis &again = DocumentStore::Parsed(store.Get(Uri(1)));
    ASSERT_EQ(again.tree.definitions.size(), 1u);
    EXPECT_EQ(again.tree.definitions[0].name, "NAME_1");
}

TEST(DocumentStore, KeepsTheOneScriptInUseWhateverItsSize)
{
    DocumentStore store;
    OpenScript &script = store.Open(Uri(0), std::string(DocumentStore::kAnalysedTextBytes + 10, ' '), 1);
    DocumentStore::Current(script);
    store.Trim();
    EXPECT_TRUE(Analysed(store, 0));
}
