#pragma once
#include <QIcon>

// The pictures of the list windows' tool buttons, drawn at the size of the program's font.
namespace core {

enum class ToolIcon { Create, Open, Delete, Left, Right };
QIcon MakeToolIcon(ToolIcon kind);

} // namespace core
