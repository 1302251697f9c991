" A real editor session: Vim (9 or later) with ALE against `quenvar lsp`.
" This file is Vim's vimrc: it sources the Vim with ALE set-up from
" docs/lsp.md as a user's vimrc would, and once Vim has started it copies
" lsp/testing/editor_project into a scratch folder marked as a repository,
" opens its Markdown and C++ files, checks that every diagnostic sits on its
" misspelled word, applies the first quick fix on a line with non-ASCII
" text before the typo, and runs "add to project words" from the C++ file in
" its sub-folder. `quenvar` is found on PATH. Run from the source tree as
"   vim -N -u lsp/testing/ale_test.vim -i NONE -es
" The exit status is the verdict (77: no ALE, skipped); a failure is
" written to standard error.

let s:timeout_ms = 20000
let s:source = getcwd()

" The first code block under the line `heading` in docs/lsp.md.
function! s:DocSnippet(heading) abort
  let l:lines = readfile(s:source . '/docs/lsp.md')
  let l:at = index(l:lines, a:heading)
  if l:at < 0
    throw 'docs/lsp.md has no heading ' . a:heading
  endif
  let l:start = match(l:lines, '^```', l:at) + 1
  let l:end = match(l:lines, '^```$', l:start)
  return l:lines[l:start : l:end - 1]
endfunction

let s:snippet = tempname()
call writefile(s:DocSnippet('### Vim with ALE'), s:snippet)
execute 'source' fnameescape(s:snippet)

" Only the server under test, whatever other linters the machine has.
let g:ale_linters = {'markdown': ['quenvar'], 'cpp': ['quenvar']}
let g:ale_lint_delay = 0

function! s:WaitFor(what, condition) abort
  let l:waited = 0
  while !eval(a:condition)
    if l:waited >= s:timeout_ms
      throw 'timed out waiting for ' . a:what
    endif
    sleep 20m
    let l:waited += 20
  endwhile
endfunction

function! s:Diagnostics() abort
  return filter(copy(get(get(g:ale_buffer_info, bufnr(''), {}), 'loclist', [])),
  \             'v:val.linter_name is# "quenvar"')
endfunction

" Every diagnostic covers exactly its word, and they name `words` in order.
function! s:CheckPlaces(words) abort
  let l:covered = map(s:Diagnostics(),
  \   'strpart(getline(v:val.lnum), v:val.col - 1, v:val.end_col - v:val.col + 1)')
  if l:covered != a:words
    throw expand('%') . ': the diagnostics cover ' . string(l:covered) . ', not ' . string(a:words)
  endif
endfunction

function! s:Open(path) abort
  execute 'edit' fnameescape(a:path)
  call s:WaitFor('diagnostics in ' . a:path, '!empty(s:Diagnostics())')
endfunction

" The user's answer to ALE's menu of code actions: the number of the first
" one whose title matches s:wanted. ALE's own file is read first, so that it
" does not replace this one when it is loaded.
runtime autoload/ale/util.vim
function! ale#util#Input(message, value, ...) abort
  let l:titles = filter(split(a:message, "\n"), 'v:val =~# "^\\d\\+) "')
  let l:chosen = match(l:titles, '^\d\+) ' . s:wanted)
  let s:menu = l:titles
  return l:chosen < 0 ? '' : string(l:chosen + 1)
endfunction

" Puts the cursor on `word` and runs :ALECodeAction, choosing the first
" action whose title matches `wanted`; waits until `done` holds.
function! s:CodeAction(word, wanted, done) abort
  call cursor(1, 1)
  call search('\V' . a:word)
  let s:wanted = a:wanted
  let s:menu = []
  ALECodeAction
  call s:WaitFor('the code action on ' . a:word . ' (menu ' . string(s:menu) . ')', a:done)
endfunction

" Applies the first quick fix on `word`; the buffer, written out, must then
" be the file as it was with `word` replaced by `replacement`, byte for byte.
function! s:FixFirst(word, replacement) abort
  let l:expected = map(readfile(expand('%'), 'b'), 'substitute(v:val, a:word, a:replacement, "g")')
  call s:CodeAction(a:word, 'Change', 'getline(1, "$") != readfile(expand("%"))')
  if empty(s:menu) || s:menu[0] !~# '^1) Change ''' . a:word . ''' to '
    throw 'the first action is not a change of ' . a:word . ': ' . string(s:menu)
  endif
  let l:written = tempname()
  execute 'silent write' fnameescape(l:written)
  if readfile(l:written, 'b') != l:expected
    throw expand('%') . ' after the fix: ' . string(readfile(l:written, 'b'))
  endif
endfunction

function! s:Run() abort
  let l:scratch = tempname()
  let l:root = l:scratch . '/project'
  call mkdir(l:scratch, 'p')
  call system('cp -R ' . shellescape(s:source . '/lsp/testing/editor_project') . ' ' . shellescape(l:root))
  call mkdir(l:root . '/.git')
  let $XDG_CONFIG_HOME = l:scratch . '/config'
  let $XDG_CACHE_HOME = l:scratch . '/cache'
  set encoding=utf-8 fileencodings=utf-8 hidden

  call s:Open(l:root . '/docs/notes.md')
  call s:CheckPlaces(['beautful', 'smple', 'mispeled'])
  call s:FixFirst('beautful', 'beautiful')

  call s:Open(l:root . '/src/main.cpp')
  call s:CheckPlaces(['beautful', 'smple', 'mispeled'])
  call s:FixFirst('beautful', 'beautiful')
  let l:words = l:root . '/.quenvar-words'
  call s:CodeAction('mispeled', 'Add ''mispeled'' to project words', 'filereadable(' . string(l:words) . ')')
  if !empty(filter(copy(s:menu), 'v:val !~# "''mispeled''"'))
    throw 'actions for another word than mispeled: ' . string(s:menu)
  endif
  if readfile(l:words, 'b') != ['mispeled', '']
    throw 'the project''s word file holds ' . string(readfile(l:words, 'b'))
  endif
  call s:WaitFor('the diagnostic to go', 'len(s:Diagnostics()) == 1')
  call s:CheckPlaces(['smple'])
  call delete(l:scratch, 'rf')
endfunction

function! s:Main() abort
  if !exists(':ALELint')
    call writefile(['ale_test: no ALE (Debian: vim-ale); skipped'], '/dev/stderr', 'a')
    cquit 77
  endif
  try
    call s:Run()
  catch
    call writefile(['ale_test: ' . v:exception . ' (' . v:throwpoint . ')'], '/dev/stderr', 'a')
    cquit 1
  endtry
  qall!
endfunction

autocmd VimEnter * ++nested call s:Main()
