// CPU seconds a browser has used so far, read from /proc: its process and all
// its descendants, by Chromium's process type (--type=gpu-process, renderer,
// ...; "browser" for the main process).
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';

const clockTicks = Number(execFileSync('getconf', ['CLK_TCK']).toString());

export function cpuSecondsByProcessType(pid) {
  const seconds = {};
  const visit = (p) => {
    try {
      const fields = fs.readFileSync(`/proc/${p}/stat`, 'utf8').split(') ')[1].split(' ');
      const type = (/--type=([\w-]+)/.exec(fs.readFileSync(`/proc/${p}/cmdline`, 'utf8')) || [0, 'browser'])[1];
      seconds[type] = (seconds[type] || 0) + (Number(fields[11]) + Number(fields[12])) / clockTicks;
      const children = fs.readFileSync(`/proc/${p}/task/${p}/children`, 'utf8').trim();
      for (const c of children ? children.split(' ') : []) visit(c);
    } catch {
      // gone meanwhile
    }
  };
  visit(pid);
  return seconds;
}
