// workspace/symbol over a small workspace of real files: open scripts over
// their files on disk, files that cannot be read, a name that is not UTF-8,
// folders added and removed, a file changed on disk; and completion
// overtaking the request on a large workspace. Driven through the server's
// real pipes.

#include "tests/lsp/LspProcess.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using nlohmann::json;

namespace {

// Owns a fresh folder under /tmp made by mkdtemp, which replaces the trailing XXXXXX with a unique
// suffix; every name the helpers take is a path relative to it.
class Workspace {
public:
    Workspace()
    {
        // This must be a writable array, because mkdtemp rewrites the XXXXXX in place.
        char pattern[] = "/tmp/mapsmith-workspace-XXXXXX";
        if (mkdtemp(pattern)) {
            // If mkdtemp fails, m_root stays empty, and the first test checks for that before
            // using Root().
            m_root = pattern;
        }
    }
    ~Workspace()
    {
        // The locked folder opens again so that it can be removed.
        chmod((m_root + "/locked").c_str(), 0700);
        std::filesystem::remove_all(m_root);
    }
    const std::string &Root() const { return m_root; }
    // The name's bytes are joined as they stand, with no percent-encoding.
    std::string Uri(const std::string &name) const { return "file://" + m_root + "/" + name; }
    // Mode "wb" truncates an existing file, so a second Write replaces the content outright; the
    // on-disk change later in the first test relies on this. It returns false if opening fails, if
    // not every byte is written, or if closing fails.
    bool Write(const std::string &name, const std::string &text) const
    {
        std::FILE *out = std::fopen((m_root + "/" + name).c_str(), "wb");
        if (!out) {
            return false;
        }
        const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
        return std::fclose(out) == 0 && written;
    }
    // mkdir makes one level only, so this fails if the folder already exists or its parent is
    // missing.
    bool Folder(const std::string &name) const { return mkdir((m_root + "/" + name).c_str(), 0700) == 0; }

private:
    std::string m_root;
};

// The symbols a query finds, as "name @ last part of the URI".
std::set<std::string> Find(LspProcess &lsp, const std::string &query)
{
    std::set<std::string> found;
    const json symbols = lsp.Call("workspace/symbol", {{"query", query}});
    for (const json &symbol : symbols) {
        const std::string uri = symbol["location"]["uri"];
        // Only the text after the last '/' is kept, so a URI ending in /sub/B.RMS becomes "B.RMS".
        // The set drops order and duplicates, so ranking is tested separately.
        found.insert(symbol["name"].get<std::string>() + " @ " + uri.substr(uri.rfind('/') + 1));
    }
    return found;
}

// Each file set up below stands for one case: an upper-case extension in a subfolder, a name with
// a byte that is not UTF-8, a hidden folder, a .txt file, a folder whose name ends in .rms, a
// FIFO, a dangling link, a link back to the root, and an unreadable file and folder.
TEST(LspWorkspaceSymbol, FindsTheSymbolsOfOpenScriptsAndOfTheWorkspacesFiles)
{
    Workspace ws;
    ASSERT_FALSE(ws.Root().empty());
    const std::string &root = ws.Root();
    ASSERT_TRUE(ws.Write("a.rms", "#const WOOD_COUNT 3\n<LAND_GENERATION>\ncreate_land {\n  terrain_type WATER\n}\n"));
    ASSERT_TRUE(ws.Folder("sub"));
    ASSERT_TRUE(ws.Write("sub/B.RMS", "#define TEAM_MAP\n<OBJECTS_GENERATION>\ncreate_object GOLD {\n}\n"));
    ASSERT_TRUE(ws.Write("caf\xe9.rms", "#const CAFE_TREES 5\n"));
    ASSERT_TRUE(ws.Folder(".hidden"));
    ASSERT_TRUE(ws.Write(".hidden/h.rms", "#const HIDDEN_ONE 1\n"));
    ASSERT_TRUE(ws.Write("notes.txt", "#const TEXT_ONE 1\n"));
    ASSERT_TRUE(ws.Folder("folder.rms"));
    ASSERT_TRUE(ws.Write("folder.rms/inner.rms", "#const INNER_ONE 1\n"));
    // Opening a FIFO for reading waits until a writer opens it, so a scan that opened pipe.rms as
    // a file would hang; the queries below must still answer.
    ASSERT_EQ(mkfifo((root + "/pipe.rms").c_str(), 0600), 0);
    ASSERT_EQ(symlink((root + "/missing.rms").c_str(), (root + "/dangling.rms").c_str()), 0);
    // The link points at the root itself, so a walk that follows links would revisit the tree
    // without end.
    ASSERT_EQ(symlink(root.c_str(), (root + "/loop").c_str()), 0);
    ASSERT_TRUE(ws.Write("secret.rms", "#const SECRET_ONE 1\n"));
    ASSERT_EQ(chmod((root + "/secret.rms").c_str(), 0), 0);
    ASSERT_TRUE(ws.Folder("locked"));
    ASSERT_TRUE(ws.Write("locked/l.rms", "#const LOCKED_ONE 1\n"));
    // With mode 0, a user other than root cannot list the folder, so l.rms is out of reach.
    ASSERT_EQ(chmod((root + "/locked").c_str(), 0), 0);

    LspProcess lsp;
    // Here the root is given as rootUri; the ordering test gives workspaceFolders instead.
    const json result = lsp.Initialize({}, {{"rootUri", "file://" + root}});
    EXPECT_EQ(result["capabilities"]["workspaceSymbolProvider"], true);
    // The open text of a.rms stands for the file; a script outside the workspace counts too.
    for (const auto &[uri, text] : {std::pair{ws.Uri("a.rms"), "#const WOOD_OPEN 4\n"},
                                    std::pair{std::string("file:///nowhere/far.rms"), "#const FAR_AWAY 2\n"}}) {
        lsp.Notify("textDocument/didOpen",
                   {{"textDocument", {{"uri", uri}, {"languageId", "rms"}, {"version", 1}, {"text", text}}}});
    }

    // Root reads files and folders whatever their modes.
    const bool root_reads = geteuid() == 0;
    using Found = std::set<std::string>;
    // WOOD_COUNT appears in no expectation while a.rms is open. The "WOOD_open" case shows that
    // matching ignores case.
    const struct {
        const char *query;
        Found expected;
    } cases[] = {
        {"wood", {"WOOD_OPEN @ a.rms"}},
        {"WOOD_open", {"WOOD_OPEN @ a.rms"}},
        {"cafe", {"CAFE_TREES @ caf%E9.rms"}},
        {"tm", {"TEAM_MAP @ B.RMS"}},  // the letters in order, not side by side
        {"inner", {"INNER_ONE @ inner.rms"}},
        {"far", {"FAR_AWAY @ far.rms"}},
        {"create_object", {"create_object GOLD @ B.RMS"}},
        // a.rms's sections are in its file, not in its open text.
        {"_generation>", {"<OBJECTS_GENERATION> @ B.RMS"}},
        {"hidden", {}},
        {"text_one", {}},
        {"secret", root_reads ? Found{"SECRET_ONE @ secret.rms"} : Found{}},
        {"locked", root_reads ? Found{"LOCKED_ONE @ l.rms"} : Found{}},
        {"qqq", {}},
    };
    for (const auto &c : cases) {
        // Streaming the query into the failure message names the failing case.
        EXPECT_EQ(Find(lsp, c.query), c.expected) << c.query;
    }

    // Where a symbol is and what holds it.
    const json gold = lsp.Call("workspace/symbol", {{"query", "create_object"}});
    ASSERT_EQ(gold.size(), 1u);
    EXPECT_EQ(gold[0]["kind"], 12);
    EXPECT_EQ(gold[0]["containerName"], "<OBJECTS_GENERATION>");
    EXPECT_EQ(gold[0]["location"]["uri"], ws.Uri("sub/B.RMS"));
    EXPECT_EQ(gold[0]["location"]["range"],
              json({{"start", {{"line", 2}, {"character", 0}}}, {"end", {{"line", 2}, {"character", 13}}}}));
    const json wood = lsp.Call("workspace/symbol", {{"query", "wood"}});
    ASSERT_EQ(wood.size(), 1u);
    EXPECT_EQ(wood[0]["kind"], 14);
    // In "#const WOOD_OPEN", the name starts after the 7 characters of "#const " and is 9
    // characters long, which gives 0:7 to 0:16.
    EXPECT_EQ(wood[0]["location"]["range"],
              json({{"start", {{"line", 0}, {"character", 7}}}, {"end", {{"line", 0}, {"character", 16}}}}));

    // Closed, a script is read from its file again; a file changed on disk is read anew.
    lsp.Notify("textDocument/didClose", {{"textDocument", {{"uri", ws.Uri("a.rms")}}}});
    // WOOD_COUNT comes back from the file on disk now that no open text stands in for it.
    EXPECT_EQ(Find(lsp, "wood"), Found{"WOOD_COUNT @ a.rms"});
    ASSERT_TRUE(ws.Write("sub/B.RMS", "#define TEAM_GAME_MAP\n"));
    // The rewrite drops TEAM_MAP, the section and the create_object of the old content, so only
    // the new define matches "team".
    EXPECT_EQ(Find(lsp, "team"), Found{"TEAM_GAME_MAP @ B.RMS"});

    // Folders removed and added.
    lsp.Notify("workspace/didChangeWorkspaceFolders",
               {{"event",
                 {{"added", {{{"uri", ws.Uri("sub")}, {"name", "sub"}}}},
                  {"removed", {{{"uri", "file://" + root}, {"name", "root"}}}}}}});
    // With the root removed and only sub added, the file with the non-UTF-8 name lies outside
    // every folder and is no longer found, while B.RMS in sub still is.
    EXPECT_EQ(Find(lsp, "cafe"), Found{});
    EXPECT_EQ(Find(lsp, "team"), Found{"TEAM_GAME_MAP @ B.RMS"});
    // A request without a query is refused, and the server goes on.
    const auto refused = lsp.Response(lsp.Request("workspace/symbol", json::object()));
    ASSERT_TRUE(refused);
    EXPECT_TRUE(refused->contains("error"));
    // far.rms is still found: an open script counts whichever folders the workspace holds.
    EXPECT_EQ(Find(lsp, "far"), Found{"FAR_AWAY @ far.rms"});
}

// Ranking by kind of match: GOLD_FIRST starts with the query, XX_GOLD holds it side by side, and
// G_O_L_D has its letters only in order.
TEST(LspWorkspaceSymbol, NamesThatStartWithTheQueryComeFirstThenThoseThatHoldIt)
{
    Workspace ws;
    ASSERT_TRUE(ws.Write("order.rms", "#const XX_GOLD 1\n#const G_O_L_D 2\n#const GOLD_FIRST 3\n"));
    LspProcess lsp;
    lsp.Initialize({}, {{"workspaceFolders", {{{"uri", "file://" + ws.Root()}, {"name", "ws"}}}}});
    std::vector<std::string> names;
    for (const json &symbol : lsp.Call("workspace/symbol", {{"query", "gold"}})) {
        names.push_back(symbol["name"]);
    }
    // Unlike Find's set, the vector keeps the server's order.
    EXPECT_EQ(names, (std::vector<std::string>{"GOLD_FIRST", "XX_GOLD", "G_O_L_D"}));
}

TEST(LspWorkspaceSymbol, CompletionOvertakesAPendingWorkspaceSymbolOnALargeWorkspace)
{
    Workspace ws;
    std::string script;
    // 4 << 20 is 4,194,304 bytes. Each pass adds another create_land, so the file holds far more
    // than 1000 matches for "create".
    while (script.size() < (std::size_t{4} << 20)) {
        script += "<LAND_GENERATION>\r\ncreate_land {\r\n  terrain_type WATER\r\n  land_percent 10\r\n}\r\n";
    }
    ASSERT_TRUE(ws.Write("large.rms", script));
    LspProcess lsp;
    lsp.Initialize({}, {{"rootUri", "file://" + ws.Root()}});
    // The typing document lies outside the workspace root, and position 2:2 is on the blank
    // indented line inside create_land.
    const std::string uri = "file:///tmp/typing.rms";
    lsp.Notify("textDocument/didOpen", {{"textDocument",
                                         {{"uri", uri},
                                          {"languageId", "rms"},
                                          {"version", 1},
                                          {"text", "<LAND_GENERATION>\ncreate_land {\n  \n}\n"}}}});
    const json symbols = {
        {"jsonrpc", "2.0"}, {"id", 100}, {"method", "workspace/symbol"}, {"params", {{"query", "create"}}}};
    const json completion = {{"jsonrpc", "2.0"},
                             {"id", 101},
                             {"method", "textDocument/completion"},
                             {"params",
                              {{"textDocument", {{"uri", uri}}}, {"position", {{"line", 2}, {"character", 2}}}}}};
    // Both requests go out in one write, so the completion request arrives while workspace/symbol
    // is still pending.
    lsp.SendTogether({symbols, completion});
    std::vector<int> order;
    while (order.size() < 2) {
        // Only responses match, since they carry an id and no method, unlike server requests and
        // notifications.
        const auto response = lsp.WaitFor([](const json &m) { return m.contains("id") && !m.contains("method"); },
                                          std::chrono::seconds(60));
        ASSERT_TRUE(response);
        ASSERT_TRUE(response->contains("result"));
        if ((*response)["id"] == 100) {
            EXPECT_EQ((*response)["result"].size(), 1000u);  // the most it lists
        }
        order.push_back((*response)["id"]);
    }
    // Completion's response (id 101) must come before the symbol search's (id 100), even though
    // completion was sent second.
    EXPECT_EQ(order, (std::vector<int>{101, 100}));
}

}  // namespace
