// Strings given up by the rows a find takes out, kept for the rows it puts
// in: taking thousands of rows out and back would otherwise free and make
// each row's texts again, and fresh heap costs more than the find's walk.
#pragma once

#include <string>
#include <utility>
#include <vector>

class SpareStrings {
public:
    void Give(std::wstring&& text) { spare.push_back(std::move(text)); }

    // text in a string given up before, whose room it fits in as a rule.
    std::wstring Take(const wchar_t* text, size_t length)
    {
        if (spare.empty())
            return std::wstring(text, length);
        std::wstring kept = std::move(spare.back());
        spare.pop_back();
        kept.assign(text, length);
        return kept;
    }
    std::wstring Take(const std::wstring& text) { return Take(text.data(), text.size()); }

    void Clear() { std::vector<std::wstring>().swap(spare); }

private:
    std::vector<std::wstring> spare;
};
