#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>
#include <vector>

#include "chess/move.h"

namespace morvaint {

// A move list that lives on the stack for every position of real play, so
// generating moves in the search allocates nothing. Positions read from
// FEN may hold far more pieces than a game can reach; then the list moves
// to the heap instead of overflowing.
class MoveList {
public:
    static constexpr std::size_t inlineCapacity = 256;

    MoveList() = default;

    void push_back(const Move& move) {
        if (m_heap.empty() && m_size < inlineCapacity) {
            std::construct_at(&m_inline.moves[m_size++], move);
            return;
        }
        spill();
        m_heap.push_back(move);
        ++m_size;
    }
    // Keeps the first `count` moves.
    void truncate(std::size_t count) {
        if (count >= m_size)
            return;
        m_size = count;
        if (!m_heap.empty())
            m_heap.resize(count);
    }
    void clear() {
        m_size = 0;
        m_heap.clear();
    }

    [[nodiscard]] std::size_t size() const { return m_size; }
    [[nodiscard]] bool empty() const { return m_size == 0; }
    [[nodiscard]] Move* data() { return m_heap.empty() ? m_inline.moves : m_heap.data(); }
    [[nodiscard]] const Move* data() const {
        return m_heap.empty() ? m_inline.moves : m_heap.data();
    }
    [[nodiscard]] Move& operator[](std::size_t i) { return data()[i]; }
    [[nodiscard]] const Move& operator[](std::size_t i) const { return data()[i]; }
    [[nodiscard]] Move* begin() { return data(); }
    [[nodiscard]] Move* end() { return data() + m_size; }
    [[nodiscard]] const Move* begin() const { return data(); }
    [[nodiscard]] const Move* end() const { return data() + m_size; }

    [[nodiscard]] std::vector<Move> toVector() const { return {begin(), end()}; }

private:
    void spill() {
        if (!m_heap.empty())
            return;
        m_heap.reserve(inlineCapacity * 4);
        m_heap.assign(m_inline.moves, m_inline.moves + m_size);
    }

    // Left uninitialised: filling 256 moves per generated node would cost
    // more than generating them. Move is trivially copyable, so copies work.
    union Storage {
        Storage() {}
        Move moves[inlineCapacity];
    };
    static_assert(std::is_trivially_copyable_v<Move>);

    Storage m_inline;
    std::vector<Move> m_heap;
    std::size_t m_size = 0;
};

} // namespace morvaint
