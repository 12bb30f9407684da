#pragma once

#include <QString>

#include <span>

// The scene variables a text element may hold, in the order the text dialog lists them.
struct TextVariable {
    const char16_t* name;          // without braces
    const char16_t* description;
};

std::span<const TextVariable> textVariables();

// How a variable is written in a text: its name in braces.
QString variableToken(const TextVariable& variable);
