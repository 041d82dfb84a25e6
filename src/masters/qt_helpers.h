#pragma once

#include <memory>

#include <QObject>

namespace morvaint {

// Owns a QObject that may still be inside one of its own signals when the
// owner goes (a network manager whose reply just finished), so it is handed
// to the event loop instead of being deleted at once.
struct DeleteLater {
    void operator()(QObject* object) const { object->deleteLater(); }
};
template <class T> using LaterPtr = std::unique_ptr<T, DeleteLater>;

// One callable from several lambdas, for std::visit over the event cases.
template <class... Ts> struct Overloaded : Ts... {
    using Ts::operator()...;
};
template <class... Ts> Overloaded(Ts...) -> Overloaded<Ts...>;

} // namespace morvaint
