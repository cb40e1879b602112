#pragma once
// The exit timed end to end: the program run in a process of its own, signed in and ended
// through its own windows, as the operator does it.

class QApplication;

namespace bench {

// True in the process the exit benchmark starts: this executable then runs the program itself
// instead of the benchmarks.
bool isDrivenProgram();

// Runs the program as its own main does, in the folder of this executable, and acts as the
// operator: signs in as admin, presses 退出系统 and confirms the box, writing the moment of the
// confirmation (steady clock, nanoseconds) to standard output. Gives the program's exit code.
int runDrivenProgram(QApplication& application);

} // namespace bench
