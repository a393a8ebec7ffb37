// The actions as scripts of the script table, under their names, so that the interface on the
// floors below finds them by name (ScriptByName) and controls and menu entries store their ids.
#pragma once

// Puts every action of this folder into the script table. Run at start-up before the interface
// is built; running it again changes nothing.
void actions_scripts_register();
// Checks, once the actions are registered, that every name the floors below run an action by
// names one; each unknown name is logged ("Unknown action") and stops debug builds. False when
// one is unknown.
bool actions_scripts_check();
