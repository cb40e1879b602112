#pragma once
// What a step killed half-way left in the program's folders.

namespace data {

class AppContext;

// Removes what killed settings saves, backups into the default folder and restores left
// (the program's temporary files, text::temporaryName), and gives the old database a restore
// kept under its temporary name its backup name. Run at start, before the database is opened;
// files of a copy still running and every other file are left alone.
void removeLeftovers(const AppContext& context);

} // namespace data
