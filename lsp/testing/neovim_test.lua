-- A real editor against `quenvar lsp`: Neovim (0.7 or later) starts the
-- server, opens a Markdown and a C++ file, waits for the diagnostics,
-- applies the first quick fix, runs "add to project words" and checks the
-- buffer and the word file. The server is named by $QUENVAR_BINARY. Run as
--   nvim --headless --clean -u NONE -c 'luafile lsp/testing/neovim_test.lua'
-- The exit status is the verdict.

local timeout_ms = 20000

local function write_file(path, text)
  local file = assert(io.open(path, "w"))
  file:write(text)
  file:close()
end

local function read_file(path)
  local file = io.open(path, "r")
  if not file then return nil end
  local text = file:read("*a")
  file:close()
  return text
end

local function wait_for(what, condition)
  assert(vim.wait(timeout_ms, condition, 20), "timed out waiting for " .. what)
end

local function open(path, filetype, text, client_id)
  write_file(path, text)
  vim.cmd("edit " .. vim.fn.fnameescape(path))
  vim.bo.filetype = filetype
  local buffer = vim.api.nvim_get_current_buf()
  assert(vim.lsp.buf_attach_client(buffer, client_id), "cannot attach the client")
  return buffer
end

local function request(client, method, params, buffer)
  local response, err = client.request_sync(method, params, timeout_ms, buffer)
  assert(response, method .. " failed: " .. tostring(err))
  assert(response.err == nil, method .. " answered an error: " .. vim.inspect(response.err))
  return response.result
end

--- The code actions the server offers at the first diagnostic of `buffer`.
local function actions_at_first_diagnostic(client, buffer)
  local diagnostic = vim.diagnostic.get(buffer)[1]
  local range = {
    start = { line = diagnostic.lnum, character = diagnostic.col },
    ["end"] = { line = diagnostic.end_lnum, character = diagnostic.end_col },
  }
  return request(client, "textDocument/codeAction", {
    textDocument = { uri = vim.uri_from_bufnr(buffer) },
    range = range,
    context = { diagnostics = vim.lsp.diagnostic.get_line_diagnostics(buffer, diagnostic.lnum) },
  }, buffer)
end

local function run()
  local server = assert(os.getenv("QUENVAR_BINARY"), "set QUENVAR_BINARY to the quenvar program")
  local root = vim.fn.tempname()
  vim.fn.mkdir(root, "p")
  local client_id = vim.lsp.start_client({
    name = "quenvar",
    cmd = { server, "lsp" },
    root_dir = root,
    cmd_env = { XDG_CONFIG_HOME = root .. "/config", XDG_CACHE_HOME = root .. "/cache" },
    settings = { quenvar = { severity = "warning" } },
  })
  assert(client_id, "cannot start the server")

  -- Markdown: the quick fix replaces the word in the buffer.
  local notes = open(root .. "/notes.md", "markdown",
    "# Notes\n\nThis is a smple text.\n\n```\nteh code\n```\n", client_id)
  wait_for("diagnostics in the Markdown file", function() return #vim.diagnostic.get(notes) > 0 end)
  local client = vim.lsp.get_client_by_id(client_id)
  local diagnostics = vim.diagnostic.get(notes)
  assert(#diagnostics == 1, "expected one diagnostic, got " .. vim.inspect(diagnostics))
  assert(diagnostics[1].lnum == 2 and diagnostics[1].col == 10, "wrong place: " .. vim.inspect(diagnostics[1]))
  -- The server waits for the editor's settings before its first diagnostics.
  assert(diagnostics[1].severity == vim.diagnostic.severity.WARN, "the severity setting was not used")
  local actions = actions_at_first_diagnostic(client, notes)
  assert(actions[1].isPreferred, "the first action is not preferred")
  vim.lsp.util.apply_workspace_edit(actions[1].edit, client.offset_encoding or "utf-16")
  local fixed = vim.api.nvim_buf_get_lines(notes, 2, 3, true)[1]
  local replacement = actions[1].edit.changes[vim.uri_from_bufnr(notes)][1].newText
  assert(fixed == "This is a " .. replacement .. " text.", "buffer after the fix: " .. fixed)

  -- C++: the names the file defines are known; "add to project words" writes
  -- the project's word file and the diagnostic goes.
  local code = open(root .. "/main.cpp", "cpp",
    "// Counts the cmments.\nint countComments(const char* text) { return 0; }\n", client_id)
  wait_for("diagnostics in the C++ file", function() return #vim.diagnostic.get(code) > 0 end)
  diagnostics = vim.diagnostic.get(code)
  assert(#diagnostics == 1 and diagnostics[1].lnum == 0, "C++ diagnostics: " .. vim.inspect(diagnostics))
  local add
  for _, action in ipairs(actions_at_first_diagnostic(client, code)) do
    if action.title == "Add 'cmments' to project words" then add = action.command end
  end
  assert(add, "no 'add to project words' action")
  request(client, "workspace/executeCommand", { command = add.command, arguments = add.arguments }, code)
  assert(read_file(root .. "/.quenvar-words") == "cmments\n", "word file: " .. tostring(read_file(root .. "/.quenvar-words")))
  wait_for("the diagnostic to go", function() return #vim.diagnostic.get(code) == 0 end)

  client.stop()
  wait_for("the server to stop", function() return client.is_stopped() end)
end

local ok, problem = pcall(run)
if ok then
  vim.cmd("qall!")
else
  io.stderr:write("neovim_test: " .. tostring(problem) .. "\n")
  vim.cmd("cquit 1")
end
