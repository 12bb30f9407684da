#pragma once

// Makes SIGTERM, SIGINT and SIGHUP end the event loop normally (a session logout or a
// service stop), so the program's shut-down still writes its files.
void quitApplicationOnTerminationSignals();
