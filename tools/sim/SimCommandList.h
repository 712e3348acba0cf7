// The subcommands of pomerel-sim, one line each: name, function, arguments, what it does.
// A new subcommand is one source file defining `int Function(const SimArgs&)` plus one line here.
// Included twice by SimCommand.h (declarations) and SimCommand.cpp (the table); no include guard.
POMEREL_SIM_COMMAND("level-fmt", RunLevelFmt, "FILE", "print the level text written back as the game writes it")
POMEREL_SIM_COMMAND("level-info", RunLevelInfo, "FILE", "print the level's id, moves, star thresholds and usable colours as one JSON line")
