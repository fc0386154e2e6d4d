#pragma once
// The Tools menu's compiler commands: compile chosen flight plans, compile the
// current plan, decompile traffic files. The work and its messages live in
// core (modCompiler); these run the dialogs and keep the window in step.

class frmMain;

namespace CompileCommands {
void mnuToolsCompile_Click(frmMain& w);
void mnuToolsCompileCurrent_Click(frmMain& w);
void mnuToolsDecompile_Click(frmMain& w);
}  // namespace CompileCommands
