/*
 * Holds the README's command and report tables and the script help text against what
 * ScriptRegistry registers. The README is read as plain text, the first column of each table is
 * reduced to a set of names, and each set must equal the registry's, so a name missing on either
 * side fails. The second test leaves the README out: it looks for each usage line in the help text
 * and for names registered twice, which the sets of the first test would hide.
 */
#include <algorithm>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "app/ScriptRegistry.h"

namespace
{
/// The names in the first column of the README table whose header row starts
/// with "| <header> |": the first word of each `code` span of that cell.
std::set<std::string> FirstColumnNames(const std::string& readme, const std::string& header)
{
    std::set<std::string> names;
    std::istringstream in(readme);
    bool inTable = false;
    for (std::string line; std::getline(in, line);)
    {
        if (line.rfind("| " + header + " |", 0) == 0)
        {
            inTable = true;
            continue;
        }
        if (!inTable) continue;
        if (line.rfind("|", 0) != 0) break;  // the table ended
        if (line.rfind("|---", 0) == 0) continue;
        // The first cell ends at the first '|' that is not escaped ("down\|up").
        size_t end = 1;
        while ((end = line.find('|', end)) != std::string::npos && line[end - 1] == '\\') ++end;
        // `end` counts from the start of the line and the cell starts at 1, hence the length end -
        // 1. In "| `wait S` | x |" the second bar is at 11, the cell is " `wait S` " and the name
        // taken is "wait".
        const std::string cell = line.substr(1, end == std::string::npos ? std::string::npos : end - 1);
        static const std::regex code("`([^` ]+)[^`]*`");
        for (std::sregex_iterator it(cell.begin(), cell.end(), code), end; it != end; ++it) names.insert((*it)[1]);
    }
    return names;
}

std::string Readme()
{
    std::ifstream in(std::string(PR_SOURCE_DIR) + "/README.md");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
}

TEST(ReadmeTables, NameTheSameCommandsAndReportsAsTheRegistry)
{
    const std::string readme = Readme();
    // A README that cannot be opened reads as empty text; stopping here keeps that apart from a
    // table that lacks names.
    ASSERT_FALSE(readme.empty());
    std::set<std::string> commands, reports;
    for (const ScriptCommand& c : ScriptRegistry::Commands()) commands.insert(c.name);
    for (const ScriptReport& r : ScriptRegistry::Reports()) reports.insert(r.name);
    EXPECT_EQ(FirstColumnNames(readme, "Command"), commands);
    EXPECT_EQ(FirstColumnNames(readme, "Report"), reports);
}

TEST(ReadmeTables, TheHelpTextListsEveryUsage)
{
    const std::string help = ScriptRegistry::HelpText();
    // The two spaces and the newline pin the usage to a whole line, so a longer usage with the
    // same beginning does not count as a match.
    for (const ScriptCommand& c : ScriptRegistry::Commands())
        EXPECT_NE(help.find("  " + c.usage + "\n"), std::string::npos) << c.name;
    for (const ScriptReport& r : ScriptRegistry::Reports())
        EXPECT_NE(help.find("  " + r.usage + "\n"), std::string::npos) << r.name;
    // Every name is registered once.
    std::set<std::string> seen;
    // The prefixes let a command and a report share a name while a repeat within one kind still
    // fails.
    for (const ScriptCommand& c : ScriptRegistry::Commands()) EXPECT_TRUE(seen.insert("c:" + c.name).second) << c.name;
    for (const ScriptReport& r : ScriptRegistry::Reports()) EXPECT_TRUE(seen.insert("r:" + r.name).second) << r.name;
}
