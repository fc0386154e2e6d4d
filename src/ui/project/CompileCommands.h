#pragma once
// The Tools menu's compiler commands: compile chosen flight plans, compile the
// current plan, decompile traffic files. The work and its messages live in
// core (modCompiler); these run the dialogs and keep the window in step.

class MainWindowSeam;

namespace CompileCommands {
void mnuToolsCompile_Click(MainWindowSeam& w);
void mnuToolsCompileCurrent_Click(MainWindowSeam& w);
void mnuToolsDecompile_Click(MainWindowSeam& w);
}  // namespace CompileCommands
