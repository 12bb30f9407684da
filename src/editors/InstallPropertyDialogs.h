#pragma once

// Points the property editors' dialog hooks at the program's editor dialogs. Called
// once at program start; tests install their own scripted hooks instead.
void installPropertyDialogs();
