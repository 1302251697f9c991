-- A real editor against `quenvar lsp`: Neovim (0.7 or later) takes a
-- set-up from docs/lsp.md as it stands (the one named by $QUENVAR_SETUP,
-- "plain" by default, or "lspconfig"), copies lsp/testing/editor_project
-- into a scratch folder marked as a repository, opens its Markdown and C++
-- files, checks that every diagnostic sits on its misspelled word, applies
-- the first quick fix on a line with non-ASCII text before the typo, and
-- runs "add to project words" from the C++ file in its sub-folder. `quenvar`
-- is found on PATH. Run from the source tree as
--   nvim --headless --clean -u NONE -c 'luafile lsp/testing/neovim_test.lua'
-- The exit status is the verdict.

local timeout_ms = 20000
local source = vim.fn.getcwd()
local headings = {
  plain = "### Neovim without plugins (0.8 or later)",
  lspconfig = "### Neovim with nvim-lspconfig",
}

local function read_file(path)
  local file = io.open(path, "rb")
  if not file then return nil end
  local text = file:read("*a")
  file:close()
  return text
end

--- The first code block under the line `heading` in docs/lsp.md.
local function doc_snippet(heading)
  local lines = vim.fn.readfile(source .. "/docs/lsp.md")
  local at = assert(vim.fn.index(lines, heading) >= 0 and vim.fn.index(lines, heading) + 1,
                    "docs/lsp.md has no heading " .. heading)
  local first = vim.fn.match(lines, "^```", at) + 1
  local last = vim.fn.match(lines, "^```$", first)
  return table.concat(vim.list_slice(lines, first + 1, last), "\n")
end

-- Neovim 0.7, Debian 12's, has neither vim.lsp.start nor vim.fs, which the
-- plain set-up (0.8 or later) calls; these stand-ins do what those
-- functions' documentation says for the calls it makes.
if not vim.lsp.start then
  vim.lsp.start = function(config)
    for _, client in ipairs(vim.lsp.get_active_clients()) do
      if client.name == config.name and client.config.root_dir == config.root_dir then
        vim.lsp.buf_attach_client(0, client.id)
        return client.id
      end
    end
    local id = vim.lsp.start_client(config)
    vim.lsp.buf_attach_client(0, id)
    return id
  end
end
if not vim.fs then
  vim.fs = {
    dirname = function(path) return path and vim.fn.fnamemodify(path, ":h") end,
    find = function(names, options)
      local folder = vim.fn.fnamemodify(options.path, ":p"):gsub("/$", "")
      while true do
        for _, name in ipairs(names) do
          if vim.loop.fs_stat(folder .. "/" .. name) then return { folder .. "/" .. name } end
        end
        local parent = vim.fn.fnamemodify(folder, ":h")
        if parent == folder then return {} end
        folder = parent
      end
    end,
  }
end

-- nvim-lspconfig is not packaged in Debian 12: this stand-in gives the
-- lspconfig set-up what the plugin's documentation promises for the parts
-- it uses, a server per root folder started for the configured filetypes.
package.preload["lspconfig.util"] = function()
  return {
    root_pattern = function(...)
      local markers = { ... }
      return function(file)
        local found = vim.fs.find(markers, { upward = true, path = vim.fs.dirname(file) })[1]
        return found and vim.fs.dirname(found)
      end
    end,
  }
end
package.preload["lspconfig.configs"] = function() return {} end
package.preload["lspconfig"] = function()
  return setmetatable({}, { __index = function(_, name)
    return { setup = function(overrides)
      local config = vim.tbl_extend("force", require("lspconfig.configs")[name].default_config, overrides)
      vim.api.nvim_create_autocmd("FileType", { pattern = config.filetypes, callback = function(args)
        local root = config.root_dir(vim.api.nvim_buf_get_name(args.buf))
        vim.lsp.start(vim.tbl_extend("force", config, { name = name, root_dir = root }))
      end })
    end }
  end })
end

local function wait_for(what, condition)
  assert(vim.wait(timeout_ms, condition, 20), "timed out waiting for " .. what)
end

local function diagnostics()
  local found = vim.diagnostic.get(0)
  table.sort(found, function(a, b) return a.lnum < b.lnum or (a.lnum == b.lnum and a.col < b.col) end)
  return found
end

--- Every diagnostic covers exactly its word, and they name `words` in order.
local function check_places(words)
  local covered = {}
  for _, diagnostic in ipairs(diagnostics()) do
    assert(diagnostic.lnum == diagnostic.end_lnum, "a diagnostic over more than one line")
    local line = vim.api.nvim_buf_get_lines(0, diagnostic.lnum, diagnostic.lnum + 1, true)[1]
    table.insert(covered, line:sub(diagnostic.col + 1, diagnostic.end_col))
  end
  assert(vim.deep_equal(covered, words),
         vim.fn.expand("%") .. ": the diagnostics cover " .. vim.inspect(covered) .. ", not " .. vim.inspect(words))
end

local function open(path)
  vim.cmd("edit " .. vim.fn.fnameescape(path))
  wait_for("diagnostics in " .. path, function() return #diagnostics() > 0 end)
end

--- Puts the cursor on `word` and runs the code action command, choosing the
--- first action whose title `choose(titles)` names; gives the titles.
local function code_action(word, choose)
  vim.fn.cursor(1, 1)
  vim.fn.search("\\V" .. word)
  local titles
  local chose = false
  local select = vim.ui.select
  vim.ui.select = function(items, options, on_choice)
    titles = vim.tbl_map(options.format_item, items)
    local wanted = choose(titles)
    vim.ui.select = select
    chose = true
    on_choice(items[vim.fn.index(titles, wanted) + 1])
  end
  vim.lsp.buf.code_action()
  wait_for("the code action menu on " .. word, function() return chose end)
  return titles
end

--- Applies the first quick fix on `word`; the buffer must then be the file
--- as it was with `word` replaced by `replacement`, byte for byte.
local function fix_first(word, replacement)
  local expected = read_file(vim.fn.expand("%")):gsub(word, replacement)
  code_action(word, function(titles)
    assert(titles[1]:match("^Change '" .. word .. "' to "), "the first action is " .. titles[1])
    return titles[1]
  end)
  local text = table.concat(vim.api.nvim_buf_get_lines(0, 0, -1, true), "\n") .. "\n"
  assert(text == expected, vim.fn.expand("%") .. " after the fix:\n" .. text)
end

local function run()
  local setup = os.getenv("QUENVAR_SETUP") or "plain"
  local scratch = vim.fn.tempname()
  local root = scratch .. "/project"
  vim.fn.mkdir(scratch, "p")
  vim.fn.system({ "cp", "-R", source .. "/lsp/testing/editor_project", root })
  vim.fn.mkdir(root .. "/.git")
  vim.env.XDG_CONFIG_HOME = scratch .. "/config"
  vim.env.XDG_CACHE_HOME = scratch .. "/cache"
  vim.cmd("filetype on")
  assert(loadstring(doc_snippet(assert(headings[setup], "no set-up " .. setup)), setup))()

  open(root .. "/docs/notes.md")
  check_places({ "beautful", "smple", "mispeled" })
  fix_first("beautful", "beautiful")

  open(root .. "/src/main.cpp")
  check_places({ "beautful", "smple", "mispeled" })
  fix_first("beautful", "beautiful")
  local words = root .. "/.quenvar-words"
  local titles = code_action("mispeled", function(titles)
    assert(vim.tbl_contains(titles, "Add 'mispeled' to project words"), "no 'add to project words' in " ..
           vim.inspect(titles))
    return "Add 'mispeled' to project words"
  end)
  for _, title in ipairs(titles) do
    assert(title:find("'mispeled'", 1, true), "actions for another word than mispeled: " .. vim.inspect(titles))
  end
  wait_for("the project's word file", function() return read_file(words) ~= nil end)
  assert(read_file(words) == "mispeled\n", "the project's word file holds " .. vim.inspect(read_file(words)))
  wait_for("the diagnostic to go", function() return #diagnostics() == 1 end)
  check_places({ "smple" })

  for _, client in ipairs(vim.lsp.get_active_clients()) do client.stop() end
  wait_for("the servers to stop", function() return #vim.lsp.get_active_clients() == 0 end)
  vim.fn.delete(scratch, "rf")
end

local ok, problem = pcall(run)
if ok then
  vim.cmd("qall!")
else
  io.stderr:write("neovim_test: " .. tostring(problem) .. "\n")
  vim.cmd("cquit 1")
end
