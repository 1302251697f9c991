"""A Dask cluster of separate processes on this machine, talking over TCP on
localhost as on a real cluster: one dask-scheduler and dask-worker processes
without nannies, so that a test can kill a worker for good."""
import json
import os
import signal
import subprocess
import tempfile
import time


class LocalCluster:
    """Starts the scheduler and `workers` one-thread workers; stops them all
    on leaving the `with` block. `scheduler_file` names the scheduler for
    clients; `kill_worker(i)` ends worker i at once with SIGKILL."""

    def __init__(self, workers):
        self.folder = tempfile.TemporaryDirectory(prefix="quenvar-dask-")
        self.scheduler_file = os.path.join(self.folder.name, "scheduler.json")
        self.worker_count = workers
        self.processes = []
        self.workers = []

    def _start(self, *command):
        log = open(os.path.join(self.folder.name, f"{len(self.processes)}.log"), "wb")
        process = subprocess.Popen(command, stdout=log, stderr=subprocess.STDOUT,
                                   cwd=self.folder.name, start_new_session=True)
        self.processes.append(process)
        return process

    def _wait_for_workers(self, timeout=120):
        from distributed import Client
        with Client(scheduler_file=self.scheduler_file, timeout=timeout) as client:
            client.wait_for_workers(self.worker_count, timeout=timeout)

    def __enter__(self):
        self._start("dask-scheduler", "--host", "127.0.0.1", "--port", "0", "--no-dashboard",
                    "--scheduler-file", self.scheduler_file)
        deadline = time.monotonic() + 120
        while not os.path.exists(self.scheduler_file):
            if time.monotonic() > deadline or self.processes[0].poll() is not None:
                self.__exit__()
                raise RuntimeError("dask-scheduler did not start")
            time.sleep(0.2)
        for index in range(self.worker_count):
            self.workers.append(self._start(
                "dask-worker", "--no-nanny", "--nthreads", "1", "--no-dashboard",
                "--host", "127.0.0.1", "--name", f"worker-{index}",
                "--local-directory", self.folder.name, "--scheduler-file", self.scheduler_file))
        self._wait_for_workers()
        return self

    def address(self):
        with open(self.scheduler_file) as file:
            return json.load(file)["address"]

    def kill_worker(self, index):
        os.killpg(self.workers[index].pid, signal.SIGKILL)
        self.workers[index].wait()

    def __exit__(self, *unused):
        for process in reversed(self.processes):
            if process.poll() is None:
                os.killpg(process.pid, signal.SIGTERM)
        for process in self.processes:
            try:
                process.wait(timeout=20)
            except subprocess.TimeoutExpired:
                os.killpg(process.pid, signal.SIGKILL)
                process.wait()
        self.folder.cleanup()
