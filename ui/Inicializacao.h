#pragma once

// The program: start-up, the main window's message loop, and the exit code.
int executarPrograma(int argc, char** argv);
