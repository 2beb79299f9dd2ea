/*
 * Brings the platform's names into the game's namespace. Classes are only declared, which keeps
 * this header light: code that creates such an object or calls its members must include the
 * class's own header as well.
 */
#pragma once

#include "platform/display/color.h"
#include "platform/display/geometry.h"
#include "platform/storage/files.h"

// The platform's everyday vocabulary, which the game uses without its namespace.

namespace platform {

class BitmapText;
class Group;
class Image;
class Node;
class Rectangle;
class Scope;
class SystemText;
class Task;
template <class T>
class Handle;
// A scoped enum declared this way already has int as its underlying type, so it can be passed by
// value.
enum class Effect;

}  // namespace platform

namespace quillomar {

using BitmapText = platform::BitmapText;
using Color = platform::Color;
using Effect = platform::Effect;
using Fill = platform::Fill;
using Group = platform::Group;
using Image = platform::Image;
using Node = platform::Node;
using Path = platform::Path;
using Rect = platform::Rect;
using Rectangle = platform::Rectangle;
using Scope = platform::Scope;
using SystemText = platform::SystemText;
using Task = platform::Task;
using Vec2 = platform::Vec2;
template <class T>
using Handle = platform::Handle<T>;

}  // namespace quillomar
