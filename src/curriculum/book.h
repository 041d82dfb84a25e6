#pragma once

#include <string>
#include <vector>

namespace morvaint {

// A row of the library's reading list.
struct Book {
    std::string title{};
    std::string author{};
    std::string year{}; // free text: a year, a range or an edition note
    std::string why{};
    bool zen = false;

    // The 18 books, in the library's order.
    [[nodiscard]] static const std::vector<Book>& all();

    friend bool operator==(const Book&, const Book&) = default;
};

} // namespace morvaint
