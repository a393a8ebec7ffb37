// HTTP GET in the background. A worker thread runs the transfers one after another with libcurl
// and hands each outcome to async_push, so the frame loop delivers it between Step and Draw.
//
// Only http and https are spoken, redirects included; certificates are checked; a connection
// must be made within 10 s and the whole transfer end within 30 s; a body above 64 KiB aborts
// the transfer. Whatever happens, exactly one reply arrives for each id (until http_shutdown).
#pragma once
#include <cstddef>
#include <string>

constexpr std::size_t http_body_limit = 64 * 1024;

// Starts a GET of the address and returns its id at once: a fresh number, never handed out
// before in this run. The reply carries status 0 and the HTTP status with the body when the
// transfer finished (whatever the HTTP status), or a negative status and no body when it failed.
int http_get(const std::string& url);

// Stops the transfer under way without waiting for the server, drops the ones not started and
// joins the worker. A later http_get starts a new worker.
void http_shutdown();
