;;; eglot_test.el --- Emacs with eglot against `quenvar lsp' -*- lexical-binding: t -*-

;; A real editor session: Emacs (28 or later) in batch mode takes the eglot
;; set-up from docs/lsp.md as it stands, copies lsp/testing/editor_project
;; into a scratch folder marked as a repository, opens its Markdown and C++
;; files, checks that every diagnostic sits on its misspelled word, applies
;; the first quick fix on a line with non-ASCII text before the typo, and
;; runs "add to project words" from the C++ file in its sub-folder. `quenvar'
;; is found on PATH. Run from the source tree as
;;   emacs --batch -q -l lsp/testing/eglot_test.el
;; The exit status is the verdict (77: no eglot or markdown-mode, skipped).

(require 'cl-lib)
(require 'subr-x)

(defconst quenvar-test-timeout 20 "Seconds to wait for the server.")
(defconst quenvar-test-source (expand-file-name default-directory))

(defun quenvar-test-doc-snippet (heading)
  "The first code block under the line HEADING in docs/lsp.md."
  (with-temp-buffer
    (insert-file-contents (expand-file-name "docs/lsp.md" quenvar-test-source))
    (goto-char (point-min))
    (unless (search-forward (concat "\n" heading "\n") nil t)
      (error "docs/lsp.md has no heading %s" heading))
    (re-search-forward "^```.*\n")
    (let ((start (point)))
      (re-search-forward "^```$")
      (buffer-substring-no-properties start (match-beginning 0)))))

(defun quenvar-test-wait (what condition)
  "Waits until CONDITION holds, or fails naming WHAT."
  (let ((deadline (+ (float-time) quenvar-test-timeout)))
    (while (not (funcall condition))
      (when (> (float-time) deadline) (error "Timed out waiting for %s" what))
      (accept-process-output nil 0.02))))

(defun quenvar-test-file-text (path)
  (with-temp-buffer
    (set-buffer-multibyte nil)
    (insert-file-contents-literally path)
    (buffer-string)))

(defun quenvar-test-buffer-bytes ()
  "The buffer's text as the UTF-8 bytes it would be saved as."
  (encode-coding-string (buffer-substring-no-properties (point-min) (point-max)) 'utf-8))

(defun quenvar-test-open (path)
  "Visits PATH the way a user does, so the snippet's hooks start eglot."
  (find-file path)
  ;; eglot-ensure connects once the command that opened the file is done.
  (run-hooks 'post-command-hook)
  (quenvar-test-wait (format "diagnostics in %s" path)
                     (lambda () (flymake-diagnostics)))
  (current-buffer))

(defun quenvar-test-check-places (words)
  "Every diagnostic covers exactly its word, and they name WORDS in order."
  (let* ((diagnostics (sort (flymake-diagnostics)
                            (lambda (a b) (< (flymake-diagnostic-beg a) (flymake-diagnostic-beg b)))))
         (covered (mapcar (lambda (d)
                            (buffer-substring-no-properties (flymake-diagnostic-beg d)
                                                            (flymake-diagnostic-end d)))
                          diagnostics)))
    (unless (equal covered words)
      (error "%s: the diagnostics cover %S, not %S" (buffer-name) covered words))))

(defun quenvar-test-code-action (word choose)
  "Puts point on WORD and runs eglot's code action command; CHOOSE picks
the title from the menu's titles and its default, as a user would."
  (goto-char (point-min))
  (search-forward word)
  (backward-char 2)
  (cl-letf (((symbol-function 'completing-read)
             (lambda (_prompt collection &optional _pred _match _initial _hist default &rest _)
               (funcall choose (mapcar #'car collection) default))))
    ;; A key press, not a mouse click, asked for the menu.
    (let ((last-nonmenu-event ?\r))
      (call-interactively #'eglot-code-actions))))

(defun quenvar-test-only-about (word titles)
  "Fails unless every one of TITLES is about WORD, the one under point."
  (dolist (title titles)
    (unless (string-match-p (regexp-quote (format "'%s'" word)) title)
      (error "An action for another word than %s: %S" word titles))))

(defun quenvar-test-fix-first (word replacement original)
  "Applies the first quick fix on WORD; the buffer must then be ORIGINAL
with WORD replaced by REPLACEMENT, byte for byte."
  (quenvar-test-code-action word (lambda (titles default)
                                   (unless (equal default (car titles))
                                     (error "The preferred fix %S is not first in %S" default titles))
                                   default))
  (let ((expected (replace-regexp-in-string word replacement original t t)))
    (unless (equal (quenvar-test-buffer-bytes) expected)
      (error "%s after the fix:\n%s" (buffer-name) (decode-coding-string (quenvar-test-buffer-bytes) 'utf-8)))))

(defun quenvar-test-run ()
  (let* ((scratch (make-temp-file "quenvar-eglot-" t))
         (root (expand-file-name "project/" scratch))
         (words-file (expand-file-name ".quenvar-words" root)))
    (copy-directory (expand-file-name "lsp/testing/editor_project" quenvar-test-source) root nil nil t)
    (make-directory (expand-file-name ".git" root))
    (setenv "XDG_CONFIG_HOME" (expand-file-name "config" scratch))
    (setenv "XDG_CACHE_HOME" (expand-file-name "cache" scratch))
    (setq eglot-sync-connect t
          flymake-no-changes-timeout 0.1)
    (eval (car (read-from-string
                (concat "(progn " (quenvar-test-doc-snippet "### Emacs with eglot") ")")))
          t)

    (let* ((notes (expand-file-name "docs/notes.md" root))
           (original (quenvar-test-file-text notes)))
      (with-current-buffer (quenvar-test-open notes)
        (quenvar-test-check-places '("beautful" "smple" "mispeled"))
        (quenvar-test-fix-first "beautful" "beautiful" original)))

    (let* ((code (expand-file-name "src/main.cpp" root))
           (original (quenvar-test-file-text code)))
      (with-current-buffer (quenvar-test-open code)
        (quenvar-test-check-places '("beautful" "smple" "mispeled"))
        (quenvar-test-fix-first "beautful" "beautiful" original)
        (quenvar-test-code-action "mispeled"
                                  (lambda (titles _default)
                                    (quenvar-test-only-about "mispeled" titles)
                                    (or (car (member "Add 'mispeled' to project words" titles))
                                        (error "No 'add to project words' in %S" titles))))
        (quenvar-test-wait "the project's word file"
                           (lambda () (file-exists-p words-file)))
        (unless (equal (quenvar-test-file-text words-file) "mispeled\n")
          (error "The project's word file holds %S" (quenvar-test-file-text words-file)))
        (quenvar-test-wait "the diagnostic to go"
                           (lambda () (= (length (flymake-diagnostics)) 1)))
        (quenvar-test-check-places '("smple"))))
    (eglot-shutdown-all)
    (delete-directory scratch t)))

(unless (and (require 'eglot nil t) (require 'markdown-mode nil t))
  (message "eglot_test: no eglot or markdown-mode (Debian: elpa-eglot, elpa-markdown-mode); skipped")
  (kill-emacs 77))

(condition-case problem
    (progn (quenvar-test-run) (kill-emacs 0))
  (error (message "eglot_test: %s" (error-message-string problem))
         (kill-emacs 1)))

;;; eglot_test.el ends here
