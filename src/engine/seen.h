#pragma once

#include <utility>

/// The frame's watch on the picture. Whatever changes what an object draws marks it here, so that a frame in which
/// nothing was marked neither lists the tree nor compares it with the last picture. A mark that changes nothing on the
/// screen (an inactive object, a change undone within the frame) costs one list and one comparison, never a wrong
/// frame.
namespace seen {

void markChange();
/// Whether anything was marked since the last call. Clears the mark.
[[gnu::hot]] bool takeChange();

/// Sets `field`, marking a change only where the value differs, so that whatever sets the same value every frame
/// marks nothing.
template <class T, class Value>
void change(T& field, Value&& value) {
    if (field == value)
        return;
    field = std::forward<Value>(value);
    markChange();
}

} // namespace seen
