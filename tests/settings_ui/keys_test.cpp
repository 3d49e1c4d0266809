// A key that the schema lacks reads as 0 and drops what is written, so every key that the pages, panels and dialogs
// name in their sources must be one of the schema's.
#include "driver/settings/schema.h"
#include "tests/support/files.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>

namespace
{

std::string Lowered(std::string text)
{
    std::ranges::transform(text, text.begin(), [](char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string Narrow(const wchar_t* name)
{
    std::string narrow;
    for (const wchar_t* c = name; *c; ++c)
        narrow += static_cast<char>(*c);
    return narrow;
}

// Every path of the schema, lowered, with the items of a list as if they were its children.
void AddPaths(std::span<const ParamDesc> rows, const std::string& prefix, std::set<std::string>& paths)
{
    for (const ParamDesc& row : rows)
    {
        const std::string path =
            row.Has(RowFlags::ItemTemplate) ? prefix : (prefix.empty() ? "" : prefix + ".") + Lowered(Narrow(row.name));
        paths.insert(path);
        AddPaths(row.children, path, paths);
    }
}

struct SchemaPaths
{
    SchemaPaths()
    {
        AddPaths(kProfileTable.children, "", paths);
        for (const ParamDesc& group : kProfileTable.children)
        {
            groups.insert(Lowered(Narrow(group.name)));
            spelledGroups.insert(Narrow(group.name));
        }
    }

    // A key that starts with a group of the top level is a path from the root; any other key is taken to be relative
    // to one of the groups, lists or items, and must end some path.
    bool Holds(const std::string& key) const
    {
        if (paths.contains(key))
            return true;
        if (groups.contains(key.substr(0, key.find('.'))))
            return false;
        return std::ranges::any_of(paths, [&](const std::string& path) { return path.ends_with("." + key); });
    }

    std::set<std::string> paths;
    std::set<std::string> groups;
    std::set<std::string> spelledGroups; // as the sources write them, unlike file names such as "fonts.htm"
};

// Item selectors such as [2], [#7] and ["Logo"] name no key.
std::string WithoutSelectors(const std::string& key)
{
    return std::regex_replace(key, std::regex(R"(\[[^\]]*\])"), "");
}

// The lines of a source, with those of comments left empty, since they hold examples.
std::string CodeOf(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::string code;
    for (std::string line; std::getline(in, line);)
    {
        const size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line.compare(start, 2, "//") != 0)
            code += line;
        code += '\n';
    }
    return code;
}

struct KeyUse
{
    std::string key;
    std::string where;
};

// The literals that stand where a key goes: the key of a binding, the path of a read or write of the tree, and the
// value of a constant whose name says that it holds a key.
const std::regex kKeyPlaces(R"re((?:\b(?:Get|Set)(?:Int|Int64|Bool|Double|String|Binary)|\bFind|\bResetToDefaults))re"
                            R"re(\(\s*L"([^"]+)")re"
                            R"re(|\bBind(?:Check|Radio|Flag|List|Text|TrimmedText)\(\s*[^,()]+,\s*L"([^"]+)")re"
                            R"re(|\bBindNumber\(\s*[^,()]+,\s*[^,()]+,\s*L"([^"]+)")re"
                            R"re(|\bk\w*Key\b(?:\[\])?\s*=\s*L"([^"]+)")re");

// Elsewhere, in a page's own tables, a dotted literal that starts with a group of the top level.
const std::regex kDottedLiterals(R"re(L"([A-Za-z]\w*(?:\.\w+|\[[^\]"]*\])+)")re");

// By where they start in the source.
void AddMatches(const std::string& source, const std::regex& pattern, const SchemaPaths* groupsOnly,
                std::map<ptrdiff_t, std::string>& keys)
{
    for (auto match = std::sregex_iterator(source.begin(), source.end(), pattern); match != std::sregex_iterator();
         ++match)
    {
        for (size_t group = 1; group < match->size(); ++group)
        {
            const std::string key = WithoutSelectors((*match)[group].str());
            // A path with backslashes is a key of the registry.
            if (!(*match)[group].matched || key.find('\\') != std::string::npos)
                continue;
            if (!groupsOnly || groupsOnly->spelledGroups.contains(key.substr(0, key.find('.'))))
                keys.emplace(match->position(group), key);
        }
    }
}

std::vector<KeyUse> KeysIn(const std::filesystem::path& file, const std::string& name, const SchemaPaths& schema)
{
    const std::string source = CodeOf(file);
    std::map<ptrdiff_t, std::string> keys;
    AddMatches(source, kKeyPlaces, nullptr, keys);
    AddMatches(source, kDottedLiterals, &schema, keys);

    std::vector<KeyUse> uses;
    for (const auto& [position, key] : keys)
    {
        const auto line = std::count(source.begin(), source.begin() + position, '\n') + 1;
        uses.push_back({key, name + ":" + std::to_string(line)});
    }
    return uses;
}

} // namespace

TEST_CASE("every key that the settings dialog names is one of the schema's")
{
    const SchemaPaths schema;
    const std::filesystem::path root(test::SourcePath("settings_ui"));
    size_t keys = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
    {
        const std::filesystem::path& file = entry.path();
        if (file.extension() != ".cpp" && file.extension() != ".h")
            continue;
        for (const auto& [key, where] : KeysIn(file, std::filesystem::relative(file, root).generic_string(), schema))
        {
            ++keys;
            CHECK_MESSAGE(schema.Holds(Lowered(key)), (where + ": " + key));
        }
    }
    // Should the patterns stop matching, every check above would pass unseen.
    CHECK(keys > 150);
}
