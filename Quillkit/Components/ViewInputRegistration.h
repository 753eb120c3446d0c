#pragma once

namespace engine {
class Node;
} // namespace engine

namespace vexlo {

class TGestureHandler;
class TTouchHandler;

// The registration of a view with the input manager while the view is in the running tree: the enter
// step registers it before the node enters, the exit step removes it after the node has left.
//
// A view entered again while it is already running (the overlay re-enters its children whenever one is
// added) moves its registration to the newest place instead of adding a second one: a handler with two
// entries would be asked twice for every event.
void registerOnEnter(const engine::Node* view, TTouchHandler* handler);
void registerOnEnter(const engine::Node* view, TGestureHandler* handler);
void removeOnExit(TTouchHandler* handler);
void removeOnExit(TGestureHandler* handler);

} // namespace vexlo
